#include "app/shell_pages_fixture.h"
#include "core/logging/app_log_notifier.h"
#include "core/paging/list_read_failure.h"
#include "features/equipment_maintenance/data/em_location_service.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/page_kinds.h"
#include "features/manage_clients/data/manage_clients_service.h"
#include "support/grab_colors.h"
#include "widgets/lists/list_error_view.h"

#include <QPushButton>
#include <QTextDocumentFragment>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using namespace std::chrono_literals;
using standin::StandinReply;

// A list page of the shell opened as a user opens it, each of its reads failing one way: what the page
// says, and what the log keeps.
class ListFailureWords : public ShellPagesTest {
protected:
    void SetUp() override {
        ShellPagesTest::SetUp();
        signInWithPin("1001", "1234");
    }

    // Goes back to a home route with the earlier routes removed before moving to the page, so each
    // round opens its list anew after the one before it. Returns the shell's page, which the
    // caller checks for null.
    QWidget* showPage(const QString& kind) {
        root->navigator().pushNamedAndRemoveAll(routes::home, PageTransition::none());
        settle();
        spawn(selectedAppDrawerMenu().moveToWidget(PageDescriptor(kind)));
        EXPECT_TRUE(waitUntil([] { return SelectedAppDrawerMenu::movesInProgress() == 0; }, 30s));
        return shellPage();
    }

    // The list's error view on screen.
    ListErrorView* shownErrorView(const QString& name) const {
        // Hidden views of the same name are passed over, so a null result means that no such error
        // is on screen; the test polls this until one appears.
        for (ListErrorView* view : root->findChildren<ListErrorView*>(name)) {
            if (view->isVisible()) {
                return view;
            }
        }
        return nullptr;
    }

    // The entries the lists wrote, oldest first.
    static QList<AppLogEntry> listLog() {
        // Keeps only entries with the lists' tag, so what other parts of the app log does not
        // count. Prepending turns the notifier's order round: entries c, b, a come back as a, b,
        // c.
        QList<AppLogEntry> found;
        for (const AppLogEntry& entry : AppLogNotifier::instance().entries()) {
            if (entry.tag == kListLogTag) {
                found.prepend(entry);
            }
        }
        return found;
    }
};

TEST_F(ListFailureWords, AFailedListSaysWhatFailedWithTheBackEndsWordsUnderItAndLogsAReadersDetail) {
    // Long and without a space, so it can neither fit in two lines nor be broken between words; it
    // forces the shortening checked below.
    const QString body(600, QLatin1Char('x'));
    const struct Screen {
        const char* name;
        QString kind;
        QString procedure;
        QString viewName;
        QString sentence;
        QString unreadableRows; // one row, its first key of the wrong kind
        QString readersKey;     // that key, as the reader names it
        QString goodRows;
    } screens[] = {
        {"clients", PageKinds::ClientsList, ManageClientsService::kListProcedure,
         QStringLiteral("clientsError"), QStringLiteral("Failed to load clients"),
         QStringLiteral(R"([{"id":"seven","clientTypeId":1}])"), QStringLiteral("\"id\""),
         QStringLiteral(R"([{"id":7,"clientTypeId":1,"companyName":"Kite Meats","isActive":true}])")},
        {"locations", PageKinds::EmLocationManage, EmLocationService::kListProcedure,
         QStringLiteral("emLocationError"), QStringLiteral("Failed to load locations"),
         QStringLiteral(R"([{"ID":"seven","Code":"C7","Name":"Dock"}])"), QStringLiteral("\"ID\""),
         QStringLiteral(
             R"([{"ID":7,"Code":"C7","Name":"Dock","Description":"","CreatedDate":"2024-03-01T08:00:00",)"
             R"("CreatedBy":"system","CountRooms":0,"CountEquipments":0,"ImageList":[],)"
             R"("ImageThumbURL":null}])")},
    };
    const struct Failure {
        const char* name;
        // Used only when logged is false. The unreadable row differs from screen to screen, so
        // that round builds its reply from the screen's own rows.
        StandinReply reply;
        QString words; // under the sentence; empty: none shown
        bool logged;   // a reader's detail in the log
    } failures[] = {
        {"HTTP 500 with a plain body", StandinReply::text(body.toUtf8(), 500), body, false},
        {"a row that does not read", {}, QString(), true},
        {"status 0: no answer on the connection",
         StandinReply{}.withFault(StandinReply::Fault::CloseWithoutAnswer),
         QStringLiteral("An error occurred while processing the request."), false},
    };
    for (const Screen& screen : screens) {
        for (const Failure& failure : failures) {
            SCOPED_TRACE(std::string(screen.name) + ": " + failure.name);
            backend->setReplyForProcedure(screen.procedure, failure.logged
                                                                ? StandinReply::success(screen.unreadableRows)
                                                                : failure.reply);
            // Entries from the round before would otherwise be taken for this one's, and the
            // rounds that expect no list entry would fail.
            AppLogNotifier::instance().clearAll();
            ASSERT_NE(showPage(screen.kind), nullptr);
            ListErrorView* view = nullptr;
            // The wait stores the view it finds, so the checks below work on the very widget that
            // ended the wait.
            ASSERT_TRUE(waitUntil([&] { return (view = shownErrorView(screen.viewName)) != nullptr; }, 30s));
            // The first eight characters of the failure's name, with spaces replaced, keep the
            // file names distinct and free of the colon in "status 0:": the first round gives
            // list_failure_clients_HTTP_500.png.
            saveGrabIfAsked(root.get(),
                            QStringLiteral("list_failure_%1_%2.png")
                                .arg(QString::fromLatin1(screen.name),
                                     QString::fromLatin1(failure.name).left(8).replace(' ', '_')));

            EXPECT_EQ(view->sentence(), screen.sentence);
            QWidget* words = view->backEndMessageView();
            // The sentence is expected in every round, but the line under it only where there are
            // words; for an unreadable row it must be hidden and its message empty.
            EXPECT_EQ(words->isVisible(), !failure.words.isEmpty());
            EXPECT_EQ(view->backEndMessage(), failure.words);
            if (!failure.words.isEmpty()) {
                // In two lines at most, the whole in the tooltip.
                const QStringList shown = view->shownBackEndMessage();
                EXPECT_LE(shown.size(), 2);
                // The tooltip is read as rich text and turned back to plain text before comparing,
                // so markup or escapes in it do not matter.
                EXPECT_EQ(QTextDocumentFragment::fromHtml(words->toolTip()).toPlainText(), failure.words);
                if (failure.words == body) {
                    ASSERT_EQ(shown.size(), 2);
                    // U+2026 is the ellipsis: the second line has to show that the message goes on
                    // beyond it.
                    EXPECT_TRUE(shown.last().endsWith(QChar(0x2026)));
                } else {
                    // A short message may take one line or two; joined with a space, the lines
                    // must give back every word.
                    EXPECT_EQ(shown.join(QLatin1Char(' ')), failure.words);
                }
                // Two line spacings and one pixel of slack: with a spacing of 17 the words may be
                // at most 35 pixels high.
                EXPECT_LE(words->height(), 2 * words->fontMetrics().lineSpacing() + 1);
            }
            // The reader's detail is for the log: a warning naming the procedure, never on screen.
            const QList<AppLogEntry> logged = listLog();
            if (failure.logged) {
                ASSERT_FALSE(logged.isEmpty());
                // The read may have logged more than once, so every entry has to meet the
                // conditions, not just the first.
                for (const AppLogEntry& entry : logged) {
                    EXPECT_EQ(entry.level, AppLogLevel::warning);
                    EXPECT_TRUE(entry.message.contains(screen.procedure)) << entry.message.toStdString();
                    ASSERT_TRUE(entry.details.has_value());
                    // The key is searched for with its quotation marks, so that a word such as
                    // "invalid" in the details does not pass for "id".
                    EXPECT_TRUE(entry.details->contains(screen.readersKey)) << entry.details->toStdString();
                    EXPECT_TRUE(entry.details->contains(QStringLiteral("expected")))
                        << entry.details->toStdString();
                }
            } else {
                // first() would be invalid on an empty list, but the streamed message is evaluated
                // only when the expectation fails, that is, when there is an entry.
                EXPECT_TRUE(logged.isEmpty()) << logged.first().toLogLine().toStdString();
            }

            // Trying again shows the rows the back end has now.
            backend->setReplyForProcedure(screen.procedure, StandinReply::success(screen.goodRows));
            // The reply was changed before this click, so the retried read gets the good rows. The
            // error view going out of sight is the sign that they were accepted.
            QTest::mouseClick(view->retryButton(), Qt::LeftButton, {}, view->retryButton()->rect().center());
            ASSERT_TRUE(waitUntil([&] { return !view->isVisible(); }, 30s));
        }
    }
}

} // namespace
} // namespace qv::test
