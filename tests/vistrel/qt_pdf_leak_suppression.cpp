// Qt Pdf 6.4 never frees its data-availability object when a document fails to load (close() returns
// early without a document), so each refused PDF leaks about 1 KiB inside Qt. Nothing of ours can
// release it; the suppression names only that Qt function.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:QPdfDocumentPrivate::initiateAsyncLoadWithTotalSizeKnown\n";
}
