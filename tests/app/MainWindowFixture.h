#pragma once
// A main window made as the program makes it, reading its pictures from the system data archive and its
// help from the pages the build put next to the program.
#include "app/window/Main.h"
#include "platform/system/Folders.h"
#include "tests/support/BuildPaths.h"

#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        SetProgramFolder(BuildFolder());
        Window = std::make_unique<TfrmMain>();
    }
    void TearDown() override
    {
        Window.reset();
        SetProgramFolder(QString());
        // The window names the program after its edition and sport; the next test starts unnamed.
        SetApplicationTitle(QString());
    }
    static QString BuildFolder() { return QFileInfo(build_paths::SystemArchive()).absolutePath(); }

    TCommandAction* Action(const char* name) const
    {
        TCommandAction* action = Window->Action(QLatin1String(name));
        EXPECT_NE(action, nullptr) << name;
        return action;
    }
    QMenu* MainMenu(const char* objectName) const
    {
        auto* menu = Window->menuBar()->findChild<QMenu*>(QLatin1String(objectName));
        EXPECT_NE(menu, nullptr) << objectName;
        return menu;
    }

    std::unique_ptr<TfrmMain> Window;
};

// The name of the command an entry runs: the command itself, or the command an entry with its own
// caption stands for; empty for plain entries and submenus of their own.
inline QString CommandOfEntry(const QAction* entry)
{
    if (auto* command = qobject_cast<const TCommandAction*>(entry))
        return command->objectName();
    return entry->property("command").toString();
}

// A menu as text, one entry a line, indented by level: "---" for a separator, "Caption [Command]" for a
// command (the caption the entry shows), "Caption >" for a submenu followed by its entries.
inline void DumpMenu(const QMenu* menu, QStringList& out, const QString& indent = QString())
{
    for (QAction* entry : menu->actions()) {
        if (entry->isSeparator()) {
            out << indent + QStringLiteral("---");
        } else if (entry->menu()) {
            QString line = indent + entry->text() + QStringLiteral(" >");
            if (!CommandOfEntry(entry).isEmpty())
                line += QStringLiteral(" [") + CommandOfEntry(entry) + QLatin1Char(']');
            out << line;
            DumpMenu(entry->menu(), out, indent + QStringLiteral("  "));
        } else {
            QString line = indent + entry->text();
            if (!CommandOfEntry(entry).isEmpty())
                line += QStringLiteral(" [") + CommandOfEntry(entry) + QLatin1Char(']');
            out << line;
        }
    }
}

inline QStringList DumpMenu(const QMenu* menu)
{
    QStringList out;
    DumpMenu(menu, out);
    return out;
}
