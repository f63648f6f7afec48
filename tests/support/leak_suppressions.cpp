// Leaks inside outside libraries that nothing of ours can release; each suppression names only
// that library's code.
// - Qt Pdf 6.4 never frees its data-availability object when a document fails to load (close()
//   returns early without a document), so each refused PDF leaks about 1 KiB inside Qt.
// - Qt Multimedia's audio backend keeps its PulseAudio context for the life of the process; it is
//   made the first time the camera module asks for the devices.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:QPdfDocumentPrivate::initiateAsyncLoadWithTotalSizeKnown\n"
           "leak:libpulse.so\n";
}
