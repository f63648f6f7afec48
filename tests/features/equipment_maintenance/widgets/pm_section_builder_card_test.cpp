/*
 * Exercises the section builder through the widgets of its tiles: clicks, keystrokes and drags go
 * in, and the block list handed to the callback is compared with what was done. The main fixture
 * appends each report and does not hand it back, so tests can check the number of reports as well
 * as the last contents and sequence numbers. A second fixture pushes the card on a navigator to go
 * through the image page, and a third puts it in a scroll area to measure tile heights as the
 * window changes width. Helpers that remove tiles or rows run the pending deletions before
 * anything is looked up again.
 */
#include "features/equipment_maintenance/widgets/pm_block_tile.h"
#include "features/equipment_maintenance/widgets/pm_section_builder_card.h"
#include "features/equipment_maintenance/widgets/pm_section_render.h"
#include "pm_section_fixture.h"
#include "support/find_by_name.h"
#include "support/grab_colors.h"
#include "support/photo_pages_fixture.h"
#include "support/run_task.h"
#include "widgets/background/fake_image_file_picker.h"
#include "widgets/forms/labeled_field.h"
#include "widgets/image_upload/ruk_image_upload.h"
#include "widgets/layout/responsive_builder.h"
#include "widgets/lists/reorderable_column.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace qv {
namespace {

using test::block;
using test::findByName;

// Returns the contents of the blocks, not their kinds; the contents serve as short names when an
// order is compared.
QList<QString> typesOf(const QList<EmPMSectionModel>& list) {
    QList<QString> types;
    for (const auto& s : list) {
        types.append(s.content);
    }
    return types;
}
// Listed by place, so {1, 2, 3} means numbered from the top, while a 0 marks a block still
// carrying the fixture's default.
QList<qint64> sequencesOf(const QList<EmPMSectionModel>& list) {
    QList<qint64> seq;
    for (const auto& s : list) {
        seq.append(s.sequence);
    }
    return seq;
}
// The blocks share one sequence, 0 unless given, so a different number in a report was set by the
// card.
QList<EmPMSectionModel> headers(std::initializer_list<const char*> names, qint64 sequence = 0) {
    QList<EmPMSectionModel> list;
    for (const char* name : names) {
        list.append(block("header", QString::fromLatin1(name), std::nullopt, std::nullopt, sequence));
    }
    return list;
}

class PmSectionBuilderCardTest : public testing::Test {
protected:
    // A second call destroys the former card, while reports carries on from before. The returned
    // pointer stays owned by the fixture.
    PmSectionBuilderCard* open(QList<EmPMSectionModel> sections, int width = 700) {
        card = std::make_unique<PmSectionBuilderCard>(
            std::move(sections), [this](const QList<EmPMSectionModel>& list) { reports.append(list); },
            QStringLiteral("Maintenance Sections"), QIcon());
        card->resize(width, 900);
        card->show();
        return card.get();
    }
    QString countText() const { return findByName<QLabel>(card.get(), "builderCount")->text(); }
    // value gives null for an index past the end, where operator[] would not be allowed.
    PmBlockTile* tile(int i) const { return card->tiles().value(i); }
    template <typename T> T* in(int i, const char* name) const { return findByName<T>(tile(i), name); }
    // Needs at least one report, and the reference holds only until the next one is appended, as
    // the list may then move its storage.
    const QList<EmPMSectionModel>& last() const { return reports.last(); }
    void clickRemove(int i) {
        in<QToolButton>(i, "blockRemove")->click();
        // Runs pending deferred deletions at once, since the test does not return to an event loop
        // that would do it. A widget still waiting for deletion could otherwise be found among the
        // children.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Asks the preview for its scene at a width of 400, so the texts can be read without painting.
    QStringList previewTexts(int i) const { return in<PmSectionRender>(i, "blockPreview")->scene(400).texts(); }

    std::unique_ptr<PmSectionBuilderCard> card;
    QList<QList<EmPMSectionModel>> reports;
};

TEST_F(PmSectionBuilderCardTest, CountHintAndRemovalWithoutAQuestion) {
    open({});
    EXPECT_EQ(countText(), "0 blocks");
    EXPECT_TRUE(findByName<QLabel>(card.get(), "builderEmptyHint")->isVisibleTo(card.get()));
    EXPECT_EQ(findByName<QLabel>(card.get(), "builderEmptyHint")->text(),
              "No sections added yet. Use the buttons below to build your maintenance procedure.");

    open(headers({"a", "b", "c"}));
    EXPECT_EQ(countText(), "3 blocks");
    EXPECT_FALSE(findByName<QLabel>(card.get(), "builderEmptyHint")->isVisibleTo(card.get()));
    clickRemove(1);
    EXPECT_EQ(typesOf(last()), (QList<QString>{"a", "c"}));
    // The blocks began with 0, so a removal numbers the remaining ones from 1 by their place.
    EXPECT_EQ(sequencesOf(last()), (QList<qint64>{1, 2}));
    EXPECT_EQ(countText(), "2 blocks");
    clickRemove(0);
    EXPECT_EQ(countText(), "1 block");
    EXPECT_EQ(in<QLineEdit>(0, "blockContent")->text(), "c"); // the tile of the block left
    // One report for each removal; opening the two cards added none.
    EXPECT_EQ(reports.size(), 2);
}

TEST_F(PmSectionBuilderCardTest, AddButtonsInTheirRowsAndNewBlocksCountOnFromTheList) {
    open(headers({"a", "b"}));
    const QStringList labels{"+ Header", "+ Text", "+ Checklist", "+ Image", "+ Callout",
                             "+ Measurement", "+ Number Field", "+ Divider"};
    // The search follows the object tree, so the order compared below is that of the children
    // there and not a position on screen.
    const auto buttons = card->findChildren<QPushButton*>(QRegularExpression("^builderAdd_"));
    QStringList shown;
    for (const QPushButton* b : buttons) {
        shown.append(b->text());
    }
    EXPECT_EQ(shown, labels);
    findByName<QPushButton>(card.get(), "builderAdd_checklist")->click();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(last().size(), 3);
    // The new number is the length of the list plus one: 3 after two blocks, although both of
    // those still carry 0.
    EXPECT_EQ(last()[2], EmPMSectionModel::ofType("checklist", 3));
    EXPECT_EQ(countText(), "3 blocks");
    // A new checklist shows one empty task while the block stays "[]".
    EXPECT_EQ(tile(2)->findChildren<QLineEdit*>("checklistItem").size(), 1);
    // Typing into the placeholder row turns it into the first real entry, so "[]" becomes an array
    // holding "a".
    QTest::keyClicks(in<QLineEdit>(2, "checklistItem"), "a");
    EXPECT_EQ(last()[2].content, R"(["a"])");
}

TEST_F(PmSectionBuilderCardTest, EditsNumberTheirBlockOnlyAndMovesRenumberAll) {
    open(headers({"a", "b", "c"}));
    QTest::keyClicks(in<QLineEdit>(2, "blockContent"), "!");
    // An edit gives the block its place as number, here index 2 becomes 3, and leaves the zeros of
    // the untouched blocks alone.
    EXPECT_EQ(sequencesOf(last()), (QList<qint64>{0, 0, 3}));
    findByName<QPushButton>(card.get(), "builderAdd_text")->click();
    // Adding does not renumber the others either; the fourth block simply gets 4.
    EXPECT_EQ(sequencesOf(last()), (QList<qint64>{0, 0, 3, 4}));

    // "to" is a gap counted before the block is lifted out, so 4 is the end of a list of four.
    // Moving 0 to 4 turns a, b, c, "" into b, c, "", a. The second row starts from that order, and
    // 3 to 0 brings a back to the top.
    const struct {
        const char* name;
        int from, to;
        QList<QString> order;
    } moves[] = {
        {"first below the last", 0, 4, {"b", "c", "", "a"}},
        {"fourth to the top", 3, 0, {"a", "b", "c", ""}},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.name);
        card->_reorder(m.from, m.to);
        // The third block holds "c!" from the edit above; the mark is stripped so that the table
        // can use plain letters.
        EXPECT_EQ(typesOf(last()).replaceInStrings("!", ""), m.order);
        EXPECT_EQ(sequencesOf(last()), (QList<qint64>{1, 2, 3, 4}));
        for (int i = 0; i < 4; ++i) { // every tile edits the block now at its place
            EXPECT_EQ(tile(i)->index(), i);
            EXPECT_EQ(tile(i)->section().content, last()[i].content);
        }
    }
}

// Press, move and release on a tile's handle, as the mouse does while the handle holds the grab.
void dragHandle(QWidget* handle, const QPoint& toGlobal) {
    const auto send = [handle](QEvent::Type type, const QPoint& global) {
        // Qt leaves the button just released out of the held buttons, so the release event carries
        // none.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        // The local position is worked out anew for each event, so it stays right if the handle
        // has moved since the press.
        QMouseEvent event(type, QPointF(handle->mapFromGlobal(global)), QPointF(global), Qt::LeftButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(handle, &event);
    };
    const QPoint start = handle->mapToGlobal(handle->rect().center());
    send(QEvent::MouseButtonPress, start);
    // A step of 20 pixels towards the target comes before the jump, so the drag can begin near the
    // tile's own place, as it does under a hand.
    send(QEvent::MouseMove, start + QPoint(0, toGlobal.y() > start.y() ? 20 : -20));
    send(QEvent::MouseMove, toGlobal);
    send(QEvent::MouseButtonRelease, toGlobal);
    QCoreApplication::processEvents(); // the move is reported behind the release
}

TEST_F(PmSectionBuilderCardTest, DraggingATileByItsHandleMovesItsBlock) {
    open(headers({"a", "b", "c", "d"}));
    // This local hides the fixture's last(), hence the this-> below. The drop point lies two
    // pixels above the tile's lower edge, well past its middle, so the dragged tile lands behind
    // it.
    PmBlockTile* last = tile(3);
    dragHandle(tile(0)->dragHandle(), last->mapToGlobal(QPoint(20, last->height() - 2)));
    ASSERT_FALSE(reports.isEmpty());
    EXPECT_EQ(typesOf(this->last()), (QList<QString>{"b", "c", "d", "a"}));
    EXPECT_EQ(sequencesOf(this->last()), (QList<qint64>{1, 2, 3, 4}));
    // The editor has to move with the block: the last tile shows "a" and its index says 3.
    EXPECT_EQ(in<QLineEdit>(3, "blockContent")->text(), "a");
    EXPECT_EQ(tile(3)->index(), 3);
}

TEST_F(PmSectionBuilderCardTest, AnUnknownKindIsABlockWithoutEditorThatMovesAndGoes) {
    open({block("video", "clip"), block("header", "h")});
    EXPECT_EQ(in<QLabel>(0, "blockKindLabel")->text(), "Block");
    EXPECT_TRUE(tile(0)->findChildren<QLineEdit*>().isEmpty());
    EXPECT_TRUE(tile(0)->findChildren<QPlainTextEdit*>().isEmpty());
    card->_reorder(0, 2);
    // The kind and content pass through the move untouched and only the number changes, to 2. The
    // target 2 is the gap behind the last of two blocks.
    EXPECT_EQ(last()[1], block("video", "clip", std::nullopt, std::nullopt, 2));
    clickRemove(1);
    // The header left over moves up to the first place and is numbered 1.
    EXPECT_EQ(last(), (QList<EmPMSectionModel>{block("header", "h", std::nullopt, std::nullopt, 1)}));
}

TEST_F(PmSectionBuilderCardTest, EveryKeystrokeReportsTheTextAsTyped) {
    open({block("header")});
    QTest::keyClicks(in<QLineEdit>(0, "blockContent"), " A ");
    // Three keys give three reports, and the blanks at both ends are kept. ASSERT guards the
    // indexing that follows.
    ASSERT_EQ(reports.size(), 3);
    EXPECT_EQ(reports[0][0].content, " ");
    EXPECT_EQ(reports[1][0].content, " A");
    EXPECT_EQ(reports[2][0].content, " A ");
}

TEST_F(PmSectionBuilderCardTest, ChecklistRowsAreTheArray) {
    open({block("checklist", R"(["Oil","Belt"])")});
    // Collects the labels of the rows shown; fields hidden inside the tile are left out.
    const auto labels = [&] {
        QStringList texts;
        for (auto* field : tile(0)->findChildren<LabeledField*>()) {
            if (field->isVisibleTo(tile(0))) {
                texts.append(field->label()->text());
            }
        }
        return texts;
    };
    EXPECT_EQ(labels(), (QStringList{"Task 1", "Task 2"}));
    // The buttons are looked up afresh at each call, because the one clicked goes away with its
    // row.
    auto removeFirst = [&] {
        tile(0)->findChildren<QToolButton*>("checklistRemoveItem").first()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    removeFirst();
    EXPECT_EQ(last()[0].content, R"(["Belt"])");
    // Rows are labelled by their place, so Belt, which was Task 2, becomes Task 1.
    EXPECT_EQ(labels(), (QStringList{"Task 1"}));
    removeFirst();
    // A checklist without tasks is written as an empty array and not as an empty text.
    EXPECT_EQ(last()[0].content, "[]");
    in<QPushButton>(0, "checklistAddItem")->click();
    // The added row is stored at once as an empty entry, unlike the placeholder row of a new
    // checklist, which leaves "[]" as it is.
    EXPECT_EQ(last()[0].content, R"([""])");
}

TEST_F(PmSectionBuilderCardTest, CalloutLevelBadgeAndPreview) {
    open({block("callout", R"({"level":"note","text":"n"})"), block("callout", R"({"level":"urgent","text":"u"})")});
    auto* level = in<QComboBox>(0, "calloutLevel");
    EXPECT_EQ(level->currentText(), "Note");
    EXPECT_EQ(in<QLabel>(0, "_CalloutBadge")->text(), "NOTE");
    EXPECT_EQ(previewTexts(0), QStringList{"n"});
    level->setFocus();
    // The key moves the box from Note to the next entry, Caution, and this counts as a pick:
    // content and badge both change.
    QTest::keyClick(level, Qt::Key_Down);
    EXPECT_EQ(last()[0].content, R"({"level":"caution","text":"n"})");
    EXPECT_EQ(in<QLabel>(0, "_CalloutBadge")->text(), "CAUTION");
    auto* message = in<QPlainTextEdit>(0, "calloutMessage");
    message->selectAll();
    QTest::keyClicks(message, "   ");
    // Blanks are stored as typed, but the preview takes them as no message and shows its hint.
    EXPECT_EQ(last()[0].content, R"({"level":"caution","text":"   "})");
    EXPECT_EQ(previewTexts(0), QStringList{PmSectionRender::kCalloutHint});

    // A level outside the five shows "Info" and stays until one is picked.
    EXPECT_EQ(in<QComboBox>(1, "calloutLevel")->currentText(), "Info");
    // Puts the cursor behind the last character, so that the "!" lands after "u".
    QTest::keyClick(in<QPlainTextEdit>(1, "calloutMessage"), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(in<QPlainTextEdit>(1, "calloutMessage"), "!");
    EXPECT_EQ(last()[1].content, R"({"level":"urgent","text":"u!"})");

    // Content that is not JSON, or whose values are not texts, opens empty as Info.
    open({block("callout", "plain words"), block("callout", R"({"level":"warning","text":7})")});
    for (int i : {0, 1}) {
        EXPECT_EQ(in<QPlainTextEdit>(i, "calloutMessage")->toPlainText(), "");
        EXPECT_EQ(previewTexts(i), QStringList{PmSectionRender::kCalloutHint});
    }
    EXPECT_EQ(in<QComboBox>(0, "calloutLevel")->currentText(), "Info");
    // The two values are read independently: 7 is dropped because it is not a text, yet the level
    // beside it still counts.
    EXPECT_EQ(in<QComboBox>(1, "calloutLevel")->currentText(), "Warning");
}

TEST_F(PmSectionBuilderCardTest, MeasurementAndNumberFieldsWriteTheirObjectsAndPreview) {
    open({EmPMSectionModel::ofType("measurement", 1), EmPMSectionModel::ofType("number_input", 2)});
    EXPECT_TRUE(previewTexts(0).isEmpty());
    QTest::keyClicks(in<QLineEdit>(0, "measureUnit"), "L");
    EXPECT_TRUE(previewTexts(0).isEmpty()); // only a unit: no preview
    QTest::keyClicks(in<QLineEdit>(0, "measureLabel"), " Oil ");
    // The stored label keeps its blanks, while the preview trims it to "Oil" and fills the missing
    // expected value with a dash.
    EXPECT_EQ(last()[0].content, R"({"label":" Oil ","expected":"","unit":"L","note":""})");
    EXPECT_EQ(previewTexts(0), (QStringList{"Oil", "Expected: — L", "L"}));

    QLineEdit* max = in<QLineEdit>(1, "numMax");
    const qsizetype before = reports.size();
    // Of the seven keys, "x" and "e" are refused; the other five leave -1.53 and give one report
    // each.
    QTest::keyClicks(max, "x-1.5e3");
    EXPECT_EQ(max->text(), "-1.53");
    EXPECT_EQ(reports.size(), before + 5); // "x" and "e" changed nothing
    EXPECT_EQ(last()[1].content, R"({"label":"","unit":"","min":"","max":"-1.53"})");
    // The missing minimum shows as "?", and with no label the preview falls back to "Reading".
    EXPECT_EQ(previewTexts(1), (QStringList{"Reading", "Acceptable range: ? – -1.53", "value"}));
    const PmSectionScene scene = in<PmSectionRender>(1, "blockPreview")->scene(400);
    // Without a unit the word "value" stands in its place, set in italics to tell it from a real
    // unit.
    EXPECT_TRUE(scene.find("value")->font.italic());
}

TEST_F(PmSectionBuilderCardTest, ImageSaveStoresADataUrlAndKeepsOldDataWithoutNewBytes) {
    open({EmPMSectionModel::ofType("image", 1)});
    EXPECT_TRUE(in<QPushButton>(0, "blockAddImage")->isVisibleTo(card.get()));
    EXPECT_EQ(in<QPushButton>(0, "blockAddImage")->text(), "Tap to add image");
    // Calls the tile's save step directly with a model, so no image page is needed. No file type
    // is given here, and the stored address says image/jpeg.
    BaseResult answer = tile(0)->saveImage(ImageUploadModel{.base64String = "QUJD", .description = "Left"});
    EXPECT_EQ(answer, (BaseResult{1, {}, {}}));
    EXPECT_EQ(last()[0].imageData, "data:image/jpeg;base64,QUJD");
    EXPECT_EQ(last()[0].imageDescription, "Left");
    EXPECT_EQ(in<QLineEdit>(0, "blockImageDescription")->text(), "Left");
    EXPECT_TRUE(in<QWidget>(0, "blockPicture")->isVisibleTo(card.get()));
    // Empty Base64 means no new picture: the old data stays, with its jpeg prefix in spite of the
    // "png" named here. The description is still replaced, in this case by the empty default.
    answer = tile(0)->saveImage(ImageUploadModel{.base64String = "", .fileType = "png"});
    EXPECT_EQ(answer.status, 1);
    EXPECT_EQ(last()[0].imageData, "data:image/jpeg;base64,QUJD");
    EXPECT_EQ(last()[0].imageDescription, "");
    // The picture and its description have fields of their own, so the content stays empty.
    EXPECT_EQ(last()[0].content, "");
}

// The image page over a real root window, with its fake file dialog.
class PmImageTileTest : public test::PhotoPagesTest {
protected:
    void SetUp() override {
        PhotoPagesTest::SetUp();
        // The fake is installed before the card exists, so that a click on the upload box gets the
        // prepared answer instead of opening a file dialog.
        ImageFilePicker::setInstanceForTesting(files);
        card = new PmSectionBuilderCard({block("image", "", std::nullopt, "Front")},
                                        [this](const QList<EmPMSectionModel>& list) { reports.append(list); },
                                        QStringLiteral("Maintenance Sections"), QIcon());
        nav().push(card, QStringLiteral("/card"), PageTransition::none());
    }
    void TearDown() override {
        // Taken out again before the base class tears down, so that the fake does not stay
        // installed for later tests.
        ImageFilePicker::setInstanceForTesting(nullptr);
        PhotoPagesTest::TearDown();
    }
    std::shared_ptr<test::FakeImageFilePicker> files = std::make_shared<test::FakeImageFilePicker>();
    QTemporaryDir dir;
    // A plain pointer, because the card is handed to the navigator; the fixture does not delete
    // it.
    PmSectionBuilderCard* card = nullptr;
    QList<QList<EmPMSectionModel>> reports;
};

TEST_F(PmImageTileTest, APictureChosenOnThePageReachesTheBlock) {
    const QByteArray png = test::pngOf({12, 8});
    const QString path = dir.filePath("belt.png");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(png);
    // Closing writes the buffered bytes out, so the page finds the complete file.
    f.close();
    files->answer = path;

    QTest::mouseClick(findByName<QPushButton>(card, "blockAddImage"), Qt::LeftButton);
    auto* page = qobject_cast<RUKImageUpload*>(nav().currentPage());
    // A null here means the click opened a different page or none, and the steps below would use
    // the pointer.
    ASSERT_NE(page, nullptr);
    // The page leaves the description out here; the tile has its own field for it.
    EXPECT_FALSE(findByName<QWidget>(page, "descriptionField")->isVisibleTo(page));
    QTest::mouseClick(findByName<QPushButton>(page, "uploadBox"), Qt::LeftButton);
    // Loading goes on after the click, so the save has to wait until an image is there and the
    // page is no longer busy.
    ASSERT_TRUE(test::waitUntil([&] { return page->finalImage().has_value() && !page->isLoading(); },
                                std::chrono::seconds(20)));
    QTest::mouseClick(findByName<QPushButton>(page, "saveButton"), Qt::LeftButton);
    // The card being the current page again shows that the save has gone through and the image
    // page has closed.
    ASSERT_TRUE(test::waitUntil([&] { return nav().currentPage() == card; }, std::chrono::seconds(20)));
    ASSERT_FALSE(reports.isEmpty());
    // The bytes of the file arrive unchanged, and the prefix is image/jpeg for this PNG as well.
    EXPECT_EQ(reports.last()[0].imageData, "data:image/jpeg;base64," + QString::fromLatin1(png.toBase64()));
    EXPECT_EQ(reports.last()[0].imageDescription, "Front");
    // The block came in with 0; like a text edit, the new picture gives it its place as number.
    EXPECT_EQ(reports.last()[0].sequence, 1);
}

TEST_F(PmSectionBuilderCardTest, AMovedCardKeepsItsTilesTextsAndFocus) {
    open(headers({"a"}));
    // The layouts take the card over from here, so the fixture must let go of it. Its card is null
    // afterwards, and the helpers that use it cannot be called in this test.
    PmSectionBuilderCard* moving = card.release();
    QWidget window;
    // Every layout takes the same card over, as a screen does at a layout switch.
    ResponsiveBuilder::Builders builders;
    const auto same = [moving](ResponsiveBuilder&, QSize) {
        auto wrap = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(wrap.get());
        // Adding the card to the new layout moves it out of the former wrapper, so it is not
        // deleted together with that one.
        layout->addWidget(moving);
        return wrap;
    };
    builders = {same, same, same, same};
    auto* responsive = new ResponsiveBuilder(builders, &window);
    window.resize(1300, 900);
    // The window has no layout, so its child is sized by hand, here and at the switch below.
    responsive->resize(1300, 900);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QLineEdit* field = findByName<QLineEdit>(moving, "blockContent");
    field->setFocus();
    QTest::keyClicks(field, "b");
    responsive->resize(500, 900); // a layout switch moves the card
    EXPECT_EQ(moving->tiles().size(), 1);
    // Compares pointers: it must be the same editor, not a rebuilt one with equal text.
    EXPECT_EQ(findByName<QLineEdit>(moving, "blockContent"), field);
    EXPECT_EQ(field->text(), "ab");
    EXPECT_EQ(QApplication::focusWidget(), field);
    QTest::keyClicks(field, "c");
    // "abc" shows that the cursor still stood behind the "b" and that the callback still works
    // after the move.
    EXPECT_EQ(reports.last()[0].content, "abc");
}


// Every kind of block, with texts long enough to wrap on a narrow window.
QList<EmPMSectionModel> wrappingBlocks() {
    // The sentence is also put unescaped into the callout's JSON below, so it must hold no quotes
    // or backslashes.
    const QString words = QStringLiteral("Loosen the guard, check the belt for cracks and glazing, then tension it "
                                         "to the marks on the frame before the line starts again.");
    return {block("header", "Pre-Inspection Safety Check"),
            block("text", words),
            block("checklist", R"(["Lock out the motor","Check the belt","Grease the bearings"])"),
            block("callout", QStringLiteral(R"({"level":"warning","text":"%1"})").arg(words)),
            block("measurement", R"({"label":"Belt tension","expected":"50-60","unit":"lbs","note":"±5 lbs"})"),
            block("number_input", R"({"label":"Motor temperature","unit":"°C","min":"10","max":"80"})"),
            block("divider", "End of pre-checks"),
            block("image", "", test::pngDataUrl({40, 30}), "Belt")};
}

// The card in a scrolling page, as the schedule forms hold it.
class PmBuilderInPageTest : public testing::Test {
protected:
    void SetUp() override {
        auto* scroll = new QScrollArea(&window);
        // The content is resized with the viewport and there is no sideways scrolling, so a narrow
        // window makes the texts wrap and the tiles grow.
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* content = new QWidget(scroll);
        auto* cards = new QVBoxLayout(content);
        cards->setContentsMargins(16, 16, 16, 24);
        // The callback is left empty, as these tests measure and do not edit.
        card = new PmSectionBuilderCard(wrappingBlocks(), {}, QStringLiteral("Maintenance Sections"), QIcon(), content);
        cards->addWidget(card);
        // The stretch takes up spare height. Without it a tall window could pull the card and its
        // column higher than the tiles need.
        cards->addStretch(1);
        scroll->setWidget(content);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(scroll);
    }
    // Where the tiles overrun the column or reach into the add buttons; empty when none does.
    QStringList overruns() const {
        QStringList found;
        const ReorderableColumn* column = card->column();
        const int buttonsTop = findByName<QWidget>(card, "builderCaption")->mapTo(card, QPoint()).y();
        const int columnBottom = column->mapTo(card, QPoint(0, column->height())).y();
        // columnBottom is the first row below the column, so being equal to the top of the caption
        // is still no overlap.
        if (columnBottom > buttonsTop) {
            found << QStringLiteral("column ends at %1 below the buttons at %2").arg(columnBottom).arg(buttonsTop);
        }
        for (int i = 0; i < column->count(); ++i) {
            const QWidget* t = column->tile(i);
            const QRect box(t->mapTo(column, QPoint()), t->size());
            // Neither squeezed nor stretched: as high as it needs at its width.
            const int needs = t->hasHeightForWidth() ? t->heightForWidth(t->width()) : t->sizeHint().height();
            // QRect's bottom() is the last row inside: a tile 100 high at 0 ends at 99 and just
            // fits a column 100 high, hence >= here.
            if (box.top() < 0 || box.bottom() >= column->height() || box.height() != needs) {
                found << QStringLiteral("tile %1 at %2..%3 (needing %4) in a column %5 high")
                             .arg(i)
                             .arg(box.top())
                             .arg(box.bottom())
                             .arg(needs)
                             .arg(column->height());
            }
        }
        // As high as its tiles, with no gap under the last.
        const QWidget* last = column->tile(column->count() - 1);
        // Mapping height() gives the row just below the last tile, which can be compared with the
        // column's height directly. The column must hold at least one tile for this.
        if (const int end = last->mapTo(column, QPoint(0, last->height())).y(); end != column->height()) {
            found << QStringLiteral("the tiles end at %1 in a column %2 high").arg(end).arg(column->height());
        }
        return found;
    }
    QWidget window;
    PmSectionBuilderCard* card = nullptr;
};

TEST_F(PmBuilderInPageTest, TheTilesFitTheColumnAfterTheWindowNarrowsOrWidens) {
    // Both directions matter: narrowing makes tiles grow and widening makes them shrink again. One
    // window runs through the rows, so each starts from the size the row before left.
    const struct {
        int from, to;
    } cases[] = {{1280, 420}, {420, 1280}, {1280, 600}, {900, 420}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 to %2").arg(c.from).arg(c.to).toStdString());
        window.resize(c.from, 900);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Heights may settle over several turns of the event loop, so the check is repeated until
        // it holds or time runs out. The message measures again and shows the state after the
        // wait.
        EXPECT_TRUE(test::waitUntil([&] { return overruns().isEmpty(); })) << overruns().join("; ").toStdString();
        window.resize(c.to, 900);
        EXPECT_TRUE(test::waitUntil([&] { return overruns().isEmpty(); })) << overruns().join("; ").toStdString();
        test::saveGrabIfAsked(card, QStringLiteral("pm_builder_%1_to_%2.png").arg(c.from).arg(c.to));
    }
}

} // namespace
} // namespace qv
