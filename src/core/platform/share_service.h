#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <memory>

namespace qv {

// Hands a text to the desktop's share facility: a new e-mail message with the subject and the text.
// Throws std::runtime_error, saying what happened, when nothing on the machine can open it.
class ShareService {
public:
    virtual ~ShareService() = default;
    virtual QCoro::Task<> share(QString text, QString subject) = 0;

    // The process-wide facility: made at first use and kept.
    static ShareService& instance();
    // Tests replace it; nullptr restores the real one.
    static void setInstanceForTesting(std::shared_ptr<ShareService> service);
};

// The text is written to a file in the temporary folder, which xdg-email (started directly, no
// shell sees the arguments) attaches to the message: a whole log is far beyond what one program
// argument or a mailto: URL may hold. Without xdg-email, a mailto: URL through the desktop services
// names the saved file in its body.
class SystemShareService : public ShareService {
public:
    QCoro::Task<> share(QString text, QString subject) override;
};

// Records every call and, when told to, fails as a machine without a mail program does.
class FakeShareService : public ShareService {
public:
    struct Call {
        QString text;
        QString subject;
    };
    QList<Call> calls;
    bool fail = false;
    QCoro::Task<> share(QString text, QString subject) override;
};

} // namespace qv
