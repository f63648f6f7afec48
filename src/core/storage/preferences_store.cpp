/*
 * Serves typed settings from a JSON object held in memory, with a file behind it. load() fills the
 * object, the getters look values up through find() and check their kind, and the changing methods
 * alter the object first and then have save() rewrite the whole file. getInstance() keeps one
 * store in a slot shared by the process, with no lock around it.
 */
#include "core/storage/preferences_store.h"

#include "core/storage/file_modes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace qv {

QString PreferencesStore::defaultFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u'/' +
           QLatin1String(kFileName);
}

std::unique_ptr<PreferencesStore> PreferencesStore::load(const QString& filePath) {
    QFile file(filePath);
    if (!file.exists()) {
        return std::unique_ptr<PreferencesStore>(new PreferencesStore(filePath, ordered_json::object()));
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw PreferencesError("Cannot read the preferences file " + filePath.toStdString() + ": " +
                               file.errorString().toStdString());
    }
    ordered_json values;
    try {
        values = json::parse(file.readAll());
    } catch (const JsonReadError&) {
        // A null value fails the object check below, so malformed text and valid JSON such as [1]
        // end in the same error.
        values = nullptr;
    }
    if (!values.is_object()) {
        throw PreferencesError("The preferences file " + filePath.toStdString() +
                               " does not hold a JSON object.");
    }
    return std::unique_ptr<PreferencesStore>(new PreferencesStore(filePath, std::move(values)));
}

namespace {
std::unique_ptr<PreferencesStore>& preferencesSlot() {
    static std::unique_ptr<PreferencesStore> instance;
    return instance;
}
} // namespace

QCoro::Task<PreferencesStore*> PreferencesStore::getInstance() {
    auto& instance = preferencesSlot();
    // If load() throws, the slot stays empty and the next call tries the file again.
    if (!instance) {
        instance = load(defaultFilePath());
    }
    co_return instance.get();
}

// Destroys the store, so a pointer from an earlier getInstance() must not be used afterwards.
void PreferencesStore::resetInstanceForTesting() { preferencesSlot().reset(); }

PreferencesStore::PreferencesStore(QString filePath, ordered_json values)
    : filePath_(std::move(filePath))
    , values_(std::move(values)) {}

const ordered_json* PreferencesStore::find(const QString& key) const {
    return json::find(values_, key.toStdString());
}

void PreferencesStore::throwKind(const QString& key, const char* wanted) const {
    throw PreferencesTypeError("The preference \"" + key.toStdString() + "\" is not " + wanted + ".");
}

std::optional<QString> PreferencesStore::getText(const QString& key) const {
    const ordered_json* value = find(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        throwKind(key, "a text");
    }
    return QString::fromStdString(value->get<std::string>());
}

std::optional<bool> PreferencesStore::getBool(const QString& key) const {
    const ordered_json* value = find(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_boolean()) {
        throwKind(key, "a boolean");
    }
    return value->get<bool>();
}

std::optional<qint64> PreferencesStore::getInt(const QString& key) const {
    const ordered_json* value = find(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    // is_number_integer() also accepts unsigned numbers, and one above the qint64 maximum would
    // wrap in the conversion: 9223372036854775808 would come back negative. It is refused here
    // instead.
    if (!value->is_number_integer() ||
        (value->is_number_unsigned() &&
         value->get<quint64>() > quint64(std::numeric_limits<qint64>::max()))) {
        throwKind(key, "an integer");
    }
    return value->get<qint64>();
}

bool PreferencesStore::contains(const QString& key) const {
    return find(key) != nullptr;
}

QStringList PreferencesStore::keys() const {
    QStringList out;
    for (const auto& [key, value] : values_.items()) {
        out.append(QString::fromStdString(key));
    }
    return out;
}

bool PreferencesStore::setText(const QString& key, const QString& value) {
    return set(key, value.toStdString());
}

bool PreferencesStore::setBool(const QString& key, bool value) {
    return set(key, value);
}

bool PreferencesStore::setInt(const QString& key, qint64 value) {
    return set(key, value);
}

bool PreferencesStore::remove(const QString& key) {
    values_.erase(key.toStdString());
    return save();
}

// When the write fails, the new value stays in memory and the next successful save() writes it
// too, because the whole object goes out each time.
bool PreferencesStore::set(const QString& key, ordered_json value) {
    values_[key.toStdString()] = std::move(value);
    return save();
}

bool PreferencesStore::save() const {
    // QSaveFile does not create folders, so a missing one is made before the open.
    QDir().mkpath(QFileInfo(filePath_).absolutePath());
    QSaveFile file(filePath_);
    // The permissions are narrowed while the temporary file is still empty. Returning here
    // discards that file and leaves the old one as it was.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(kOwnerOnly)) {
        return false;
    }
    const std::string text = json::writeCompact(values_);
    file.write(text.data(), static_cast<qint64>(text.size()));
    // An earlier failed write makes commit() return false, so write() needs no check of its own.
    return file.commit();
}

} // namespace qv
