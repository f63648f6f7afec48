// CCommon: the current user, the payload cipher, units and numbers.
#include "core/crypto/payload_cipher.h"
#include "core/logging/app_logger.h"
#include "core/storage/preferences_store.h"
#include "core/utils/ccommon.h"

#include <QStandardPaths>

#include <cmath>

namespace qv {

namespace {

// tried is set before the first load and stays set after a failure, so a missing or bad file is
// read and logged once, while each later use still throws.
struct CipherSlot {
    std::optional<PayloadCipher> cipher;
    bool tried = false;
};

CipherSlot& cipherSlot() {
    static CipherSlot slot;
    return slot;
}

const PayloadCipher& cipher() {
    CipherSlot& slot = cipherSlot();
    if (!slot.tried) {
        slot.tried = true;
        const QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/') +
                             QString::fromLatin1(PayloadCipher::kConfigFileName);
        try {
            slot.cipher = PayloadCipher::fromConfigFile(path);
        } catch (const CipherError& e) {
            AppLogger::warning(QStringLiteral("Settings"), QStringLiteral("Payload cipher not configured"),
                               QString::fromUtf8(e.what()));
        }
    }
    if (!slot.cipher) {
        throw CipherError("the payload cipher is not configured");
    }
    return *slot.cipher;
}

// Upper-case spellings only: isRUKUnitInteger upper-cases its argument before an exact lookup, so
// an entry with lower-case letters here would never match.
const QStringList& wholeNumberUnits() {
    static const QStringList units{"PIECES", "PIECE", "BUNDLE", "ROLLS", "RUCK",
                                   "PACK",   "CASE",  "PAIL",   "FEET",  "METER"};
    return units;
}

struct DecimalPattern {
    int minInteger = 1;
    int grouping = 0; // 0: no grouping
    int minFraction = 0;
    int maxFraction = 0;
};

// Counts characters rather than checking their order: "###0.##" gives minInteger 1, no grouping
// and 0 to 2 fraction digits; "#,##0.00" gives minInteger 1, grouping 3 and exactly 2 fraction
// digits.
DecimalPattern parsePattern(const QString& format) {
    DecimalPattern p;
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    const QString integer = point < 0 ? format : format.left(point);
    const QString fraction = point < 0 ? QString() : format.mid(point + 1);
    p.minInteger = static_cast<int>(integer.count(QLatin1Char('0')));
    const qsizetype comma = integer.lastIndexOf(QLatin1Char(','));
    if (comma >= 0) {
        p.grouping = static_cast<int>(integer.size() - comma - 1);
    }
    p.minFraction = static_cast<int>(fraction.count(QLatin1Char('0')));
    p.maxFraction = static_cast<int>(fraction.count(QLatin1Char('0')) + fraction.count(QLatin1Char('#')));
    return p;
}

// A comma goes before a digit when the digits from it to the end are a multiple of size: "1234567"
// with 3 gets one at i = 1 (6 left) and i = 4 (3 left), giving "1,234,567".
QString groupDigits(const QString& digits, int size) {
    if (size <= 0) {
        return digits;
    }
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % size == 0) {
            out += QLatin1Char(',');
        }
        out += digits[i];
    }
    return out;
}

} // namespace

QString CCommon::currentUserFullName() {
    if (!currentUser) {
        return {};
    }
    return (currentUser->FirstName + QLatin1Char(' ') + currentUser->LastName).trimmed();
}

// A missing entry takes 900 from the defaults, so 300 applies just to stored values below 1 and to
// reads that throw.
int CCommon::devicetimeOut() {
    try {
        const int seconds = getGeneralSettings().timeoutInSeconds;
        return seconds < 1 ? 300 : seconds;
    } catch (const std::exception&) {
        return 300;
    }
}

QString CCommon::encrypt(const QString& plain) { return cipher().encrypt(plain); }

QString CCommon::decrypt(const QString& base64) { return cipher().decrypt(base64); }

// Clears tried along with the cipher; without that, the next use would throw instead of reading
// the file.
void CCommon::resetCipherForTesting() { cipherSlot() = CipherSlot{}; }

QCoro::Task<std::optional<UserInfoModel>> CCommon::getUserInfo() {
    // A copy: QCoro moves from a non-const name given to co_return, which would empty the signed-in user.
    co_return std::optional<UserInfoModel>(currentUser);
}

QCoro::Task<> CCommon::removeUserInfo() {
    try {
        PreferencesStore* prefs = co_await PreferencesStore::getInstance();
        prefs->remove(QStringLiteral("rukqvUserInfo"));
    } catch (const std::exception&) {
        // nothing to tell anyone: the key is gone or never was
    }
}

bool CCommon::isRUKUnitInteger(const QString& unitName) { return wholeNumberUnits().contains(unitName.toUpper()); }

// Works on the digits of the scaled whole number: 1234.5 with "#,##0.##" becomes 123450, splits
// into "1234" and "50", loses the optional zero and ends as "1,234.5 ".
QString CCommon::formatNumber(double value, const QString& format) {
    const DecimalPattern p = parsePattern(format);
    // Infinity and NaN have no digits to lay out, so they format as zero.
    if (!std::isfinite(value)) {
        value = 0;
    }
    const double scale = std::pow(10.0, p.maxFraction);
    const double rounded = std::round(std::fabs(value) * scale); // halves away from zero
    // Tested on the rounded value, so -0.001 with two fraction digits gives "0 " and not "-0 ".
    const bool negative = value < 0 && rounded != 0;
    QString digits = QString::number(rounded, 'f', 0);
    // Guarantees one digit before the point: 0.05 with two fraction digits is "5" here, gets two
    // zeros in front and becomes "005".
    if (digits.size() <= p.maxFraction) {
        digits = QString(p.maxFraction - digits.size() + 1, QLatin1Char('0')) + digits;
    }
    QString integer = digits.left(digits.size() - p.maxFraction);
    QString fraction = digits.right(p.maxFraction);
    while (fraction.size() > p.minFraction && fraction.endsWith(QLatin1Char('0'))) {
        fraction.chop(1);
    }
    while (integer.size() > std::max(p.minInteger, 1) && integer.startsWith(QLatin1Char('0'))) {
        integer.remove(0, 1);
    }
    if (integer.size() < p.minInteger) {
        integer = QString(p.minInteger - integer.size(), QLatin1Char('0')) + integer;
    }
    // A pattern without an integer "0", such as "#.##", writes 0.5 as ".5 ". A plain zero has no
    // fraction left and keeps its digit, so the result is never just a space.
    if (p.minInteger == 0 && integer == QStringLiteral("0") && !fraction.isEmpty()) {
        integer.clear();
    }
    QString out = (negative ? QStringLiteral("-") : QString()) + groupDigits(integer, p.grouping);
    if (!fraction.isEmpty()) {
        out += QLatin1Char('.') + fraction;
    }
    return out + QLatin1Char(' ');
}

QString CCommon::formatNumber(const QString& value, const QString& format) {
    bool ok = false;
    const double number = value.trimmed().toDouble(&ok);
    return formatNumber(ok ? number : 0.0, format);
}

} // namespace qv
