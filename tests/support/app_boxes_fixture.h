#pragma once

#include "core/storage/box.h"
#include "core/storage/box_store.h"
#include "data/app_boxes.h"
#include "support/temp_app_folder.h"

#include <gtest/gtest.h>

namespace qv::test {

// Opens the client's boxes in the test's own application folder, as start-up does, and closes
// them afterwards. reopen() closes and opens them again, as a new run of the client would.
class AppBoxesTest : public testing::Test {
protected:
    void SetUp() override { openAppBoxes(BoxStore::instance(), TempAppFolder::appDataPath()); }
    void TearDown() override { BoxStore::instance().closeAll(); }

    static void reopen() {
        BoxStore::instance().closeAll();
        openAppBoxes(BoxStore::instance(), TempAppFolder::appDataPath());
    }
    static Box& box(const QString& name) { return BoxStore::instance().box(name); }
};

} // namespace qv::test
