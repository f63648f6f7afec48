#pragma once

#include <QString>

namespace qv::test {

// The test main fails the running test on every Qt warning or critical message. A test that
// provokes one on purpose says so with this guard: while it lives, messages that contain the
// fragment are expected, and at least one must come unless Times::maybe is given.
//     ExpectQtWarning expected(QStringLiteral("QFont::setPointSizeF"));
class ExpectQtWarning {
public:
    enum class Times { atLeastOnce, maybe };

    explicit ExpectQtWarning(QString fragment, Times times = Times::atLeastOnce);
    ~ExpectQtWarning();
    ExpectQtWarning(const ExpectQtWarning&) = delete;
    ExpectQtWarning& operator=(const ExpectQtWarning&) = delete;

    // How many matching messages came so far.
    int count() const;

private:
    QString fragment_;
    Times times_;
};

// Installs the check (the test main does); messages still reach the console.
void installQtWarningCheck();
void removeQtWarningCheck();

} // namespace qv::test
