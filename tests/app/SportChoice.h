#pragma once
// Choosing the sport as the user does: Help > "Select Sport...", the sport's line, OK (or Cancel).
#include "app/window/Main.h"
#include "foundation/Configuration.h"
#include "tests/support/ModalDialog.h"

#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

// The lines the choice listed, the one selected when it opened first ("*" before it). Empty when the dialog
// did not show.
inline QStringList ChooseSport(TfrmMain& window, const QString& sport, bool ok = true)
{
    QStringList lines;
    TCommandAction* command = window.Action(QStringLiteral("HelpSelectSport"));
    EXPECT_NE(command, nullptr);
    if (!command)
        return lines;
    EXPECT_TRUE(command->isVisible()) << "the general edition shows the choice";
    const bool shown = WithModalDialog(
        "frmSelectSport", [&] { EXPECT_TRUE(command->Execute()); },
        [&](QDialog* dialog) {
            auto* list = dialog->findChild<QListWidget*>(QStringLiteral("lvSport"));
            ASSERT_NE(list, nullptr);
            for (int i = 0; i < list->count(); ++i)
                lines << (list->item(i) == list->currentItem() ? QStringLiteral("*") : QString()) +
                             list->item(i)->text();
            const QList<QListWidgetItem*> found = list->findItems(sport, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << sport.toStdString();
            list->setCurrentItem(found.first());
            dialog->findChild<QPushButton*>(ok ? QStringLiteral("btnOK") : QStringLiteral("btnCancel"))->click();
        });
    EXPECT_TRUE(shown);
    return lines;
}

// The last sport chosen, as the options file held it, is put back when the test ends.
class ScopedLastSport {
  public:
    ScopedLastSport() : FSaved(Configuration().GetLastUsedSport()) {}
    ~ScopedLastSport() { Configuration().SetLastUsedSport(FSaved); }
    ScopedLastSport(const ScopedLastSport&) = delete;
    ScopedLastSport& operator=(const ScopedLastSport&) = delete;

  private:
    int FSaved;
};
