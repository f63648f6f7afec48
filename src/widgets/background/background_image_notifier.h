#pragma once

#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "widgets/background/bg_image_state.h"

#include <QCoroTask>

namespace qv {

class ImageFilePicker;
class PreferencesStore;

// The background picture choice, kept in the preferences ("prefBgImagePath", "prefBgUseOriginal")
// and, for the user's own picture, in the documents folder's "bg_custom.jpg".
class BackgroundImageNotifier : public Notifier<BgImageState> {
public:
    static constexpr const char* kImagePathKey = "prefBgImagePath";
    static constexpr const char* kUseOriginalKey = "prefBgUseOriginal";
    static constexpr const char* kCustomFileName = "bg_custom.jpg";
    static constexpr const char* kOriginalPicture = ":/assets/images/bgtest.jpg";

    // Loads the stored choice; a stored path whose file has gone is removed from the preferences.
    BackgroundImageNotifier(PreferencesStore& prefs, ImageFilePicker& picker);

    // Lets the user pick a picture and makes a copy of it, bytes unchanged, the active background.
    // Cancelling changes nothing; a failure to find the documents folder or to copy throws
    // std::runtime_error before anything is stored.
    QCoro::Task<> pickAndSave();
    // Forgets the user's picture and deletes its copy (only the documents folder's bg_custom.jpg).
    QCoro::Task<> removeCustomImage();
    // true: the shipped picture; false: the user's.
    QCoro::Task<> setActive(bool useOriginal);

    // The picture to paint for the state now: the user's file if chosen and present, else the shipped one.
    static QString picturePathFor(const BgImageState& state);
    // <documents>/bg_custom.jpg, or empty when there is no documents folder.
    static QString customImagePath();

private:
    PreferencesStore& prefs_;
    ImageFilePicker& picker_;
};

// Kept alive: the client's one background state.
extern const Provider<BackgroundImageNotifier> backgroundImageProvider;

} // namespace qv
