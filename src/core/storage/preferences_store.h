#pragma once

#include "core/json/json.h"
#include "core/storage/preferences_error.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace qv {

// Small typed settings in one JSON object file, "preferences.json" in the application-support folder:
// {"key": value, ...} with texts, booleans and integers as JSON strings, booleans and integer numbers.
// Keys are stored exactly as given. The file is read once; every change rewrites it atomically.
// A getter returns nullopt when the key is absent and throws PreferencesTypeError when the stored
// value is of another kind (an int is a JSON integer: 12, not 12.0 nor "12"). UI thread only.
class PreferencesStore {
public:
    static constexpr const char* kFileName = "preferences.json";

    // <application-support folder>/preferences.json
    static QString defaultFilePath();
    // Reads the file; a missing file gives an empty store. Throws PreferencesError when the file
    // cannot be read or is not a JSON object.
    static std::unique_ptr<PreferencesStore> load(const QString& filePath);
    // The application's store, loaded from defaultFilePath() at the first call.
    static QCoro::Task<PreferencesStore*> getInstance();
    // Forgets the application's store, so the next getInstance() loads the file afresh.
    static void resetInstanceForTesting();

    std::optional<QString> getText(const QString& key) const;
    std::optional<bool> getBool(const QString& key) const;
    std::optional<qint64> getInt(const QString& key) const;
    bool contains(const QString& key) const;
    QStringList keys() const;

    // Change the value in memory at once; return whether the file was written.
    bool setText(const QString& key, const QString& value);
    bool setBool(const QString& key, bool value);
    bool setInt(const QString& key, qint64 value);
    bool remove(const QString& key);

    const QString& filePath() const { return filePath_; }

private:
    PreferencesStore(QString filePath, ordered_json values);
    const ordered_json* find(const QString& key) const;
    [[noreturn]] void throwKind(const QString& key, const char* wanted) const;
    bool set(const QString& key, ordered_json value);
    bool save() const;

    QString filePath_;
    ordered_json values_;
};

} // namespace qv
