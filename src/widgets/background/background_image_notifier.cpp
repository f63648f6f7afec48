/*
 * Keeps the choice between the shipped background and the user's own picture in step across three
 * places: the preferences, the copied file and the notifier's state. The state is loaded from the
 * preferences at construction, and each later change writes the preferences before calling
 * setState(). Painting code turns a state into a file through picturePathFor(), which falls back
 * to the shipped picture.
 */
#include "widgets/background/background_image_notifier.h"

#include "core/storage/preferences_store.h"
#include "widgets/background/image_file_picker.h"
#include "widgets/theme/loaded_preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <stdexcept>

namespace qv {

namespace {

// Takes the store as a parameter because the constructor calls it for the base class, before
// prefs_ is bound.
BgImageState loadState(PreferencesStore& prefs) {
    BgImageState state;
    std::optional<QString> path = prefs.getText(BackgroundImageNotifier::kImagePathKey);
    if (path && !QFileInfo::exists(*path)) {
        prefs.remove(BackgroundImageNotifier::kImagePathKey);
        path.reset();
    }
    state.imagePath = path;
    state.useOriginal = prefs.getBool(BackgroundImageNotifier::kUseOriginalKey).value_or(true);
    return state;
}

[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

// Writes the source's bytes to the target, replacing it atomically.
void copyReplacing(const QString& source, const QString& target) {
    // A missing file has no canonical path: that must fail below, not count as "the same file".
    const QString picked = QFileInfo(source).canonicalFilePath();
    if (!picked.isEmpty() && picked == QFileInfo(target).canonicalFilePath()) {
        return; // the user picked the copy itself: it already holds those bytes
    }
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("Cannot read the picture: ") + in.errorString());
    }
    const QByteArray bytes = in.readAll();
    QSaveFile out(target);
    // The checks run in order and stop at the first failure. Without a successful commit()
    // QSaveFile drops its temporary file, so an earlier picture at the target survives a short
    // write.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        fail(QStringLiteral("Cannot copy the picture: ") + out.errorString());
    }
}

} // namespace

BackgroundImageNotifier::BackgroundImageNotifier(PreferencesStore& prefs, ImageFilePicker& picker)
    : Notifier<BgImageState>(loadState(prefs))
    , prefs_(prefs)
    , picker_(picker) {}

QString BackgroundImageNotifier::customImagePath() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QString() : documents + QLatin1Char('/') + QLatin1String(kCustomFileName);
}

QString BackgroundImageNotifier::picturePathFor(const BgImageState& state) {
    // Existence is tested again here because the file can vanish after loadState() checked it.
    if (state.useOriginal || !state.imagePath || !QFileInfo::exists(*state.imagePath)) {
        return QString::fromLatin1(kOriginalPicture);
    }
    return *state.imagePath;
}

QCoro::Task<> BackgroundImageNotifier::pickAndSave() {
    const std::optional<QString> picked = co_await picker_.pickImage();
    if (!picked) {
        co_return;
    }
    const QString target = customImagePath();
    if (target.isEmpty() || !QDir().mkpath(QFileInfo(target).absolutePath())) {
        fail(QStringLiteral("No documents folder for the picture"));
    }
    // The copy comes first because it can throw: the preferences and the state then still describe
    // the previous choice.
    copyReplacing(*picked, target);
    prefs_.setText(kImagePathKey, target);
    prefs_.setBool(kUseOriginalKey, false);
    setState({target, false});
}

QCoro::Task<> BackgroundImageNotifier::removeCustomImage() {
    // Copied out before setState() replaces the state, since the test below still needs the old
    // path.
    const std::optional<QString> remembered = state().imagePath;
    prefs_.remove(kImagePathKey);
    prefs_.remove(kUseOriginalKey);
    setState(BgImageState::empty());
    // Only our own copy is ever deleted: the stored path could have been edited to name any file.
    const QString ours = customImagePath();
    if (remembered && !ours.isEmpty() && *remembered == ours && QFileInfo::exists(ours)) {
        QFile::remove(ours);
    }
    co_return;
}

// Keeps the stored path either way, so the user can switch back without picking again. Passing
// false with no picture still paints the shipped one, through picturePathFor().
QCoro::Task<> BackgroundImageNotifier::setActive(bool useOriginal) {
    prefs_.setBool(kUseOriginalKey, useOriginal);
    setState({state().imagePath, useOriginal});
    co_return;
}

const Provider<BackgroundImageNotifier> backgroundImageProvider{
    "backgroundImageProvider",
    [](ProviderContainer&) {
        return std::make_shared<BackgroundImageNotifier>(loadedPreferences(), ImageFilePicker::instance());
    },
    Lifetime::KeepAlive};

} // namespace qv
