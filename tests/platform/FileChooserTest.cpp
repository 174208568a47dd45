/*
 * Checks that file requests go through whatever chooser FileChooser() currently returns: offscreen
 * the desktop one answers with an empty name, and a scripted one takes over for the length of a
 * scope.
 */
#include "platform/ui/FileChooser.h"
#include "tests/support/ScriptedFileChooser.h"

#include <gtest/gtest.h>

TEST(FileChooser, WithoutAWindowSystemNothingIsChosen)
{
    // The tests run offscreen: the desktop chooser must answer at once, as a cancelled dialog.
    EXPECT_TRUE(FileChooser().OpenFileName(nullptr, "Open", "/tmp", "Tournaments (*.zj)").isEmpty());
    EXPECT_TRUE(FileChooser().SaveFileName(nullptr, "Save", "/tmp/a.zj", "Tournaments (*.zj)").isEmpty());
    EXPECT_TRUE(FileChooser().FolderName(nullptr, "Folder", "/tmp").isEmpty());
}

TEST(FileChooser, RequestsReachTheInstalledChooserUntilItGoes)
{
    IFileChooser* desktop = &FileChooser();
    {
        ScopedFileChooser chooser;
        // Answers are handed out in request order, whatever the kind; the third request finds none
        // left and gets an empty name, but is still recorded.
        chooser->Answers = {"/data/open 2025.zj", "/data/backup"};
        EXPECT_EQ(FileChooser().OpenFileName(nullptr, "Open", "/data", "Tournaments (*.zj)"), "/data/open 2025.zj");
        EXPECT_EQ(FileChooser().FolderName(nullptr, "Backup", "/home"), "/data/backup");
        EXPECT_TRUE(FileChooser().SaveFileName(nullptr, "Save As", "copy.zj", "").isEmpty());
        // ASSERT leaves the test on a wrong count, so the indexing below never runs past the end.
        ASSERT_EQ(chooser->Requests.size(), 3);
        EXPECT_EQ(chooser->Requests[0].Kind, "open");
        EXPECT_EQ(chooser->Requests[0].Filter, "Tournaments (*.zj)");
        EXPECT_EQ(chooser->Requests[1].Start, "/home");
        EXPECT_EQ(chooser->Requests[2].Kind, "save");
        EXPECT_EQ(chooser->Requests[2].Caption, "Save As");
    }
    // Comparing addresses shows that the same desktop object is back, not just one that behaves
    // alike.
    EXPECT_EQ(&FileChooser(), desktop);
    EXPECT_TRUE(FileChooser().OpenFileName(nullptr, "Open", "", "").isEmpty());
}
