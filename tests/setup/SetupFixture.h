#pragma once
// A tournament for the set-up dialogs, with a scripted prompter and every save and delete the dialogs
// cause recorded by kind.
#include "model/OrvaneTournament.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/ScriptedPrompter.h"

#include <QApplication>
#include <QDialog>
#include <QLocale>
#include <QStringList>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

class SetupTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        T = std::make_unique<TTournament>();
        T->FOnSaveStage = [this](TStage*) { Log << "SaveStage"; };
        T->FOnSaveScoringFormat = [this](TScoringFormat*) { Log << "SaveScoringFormat"; };
        T->FOnSaveEventPrizeMoney = [this](TEventPrizeMoney*) { Log << "SaveEventPrizeMoney"; };
        T->FOnSaveEntryFormItem = [this](TEntryFormItem*) { Log << "SaveEntryFormItem"; };
        T->FOnSaveDrawFormat = [this](TDrawFormat*) { Log << "SaveDrawFormat"; };
        T->FOnSaveDrawFormatItem = [this](TDrawFormatItem*) { Log << "SaveDrawFormatItem"; };
        T->FOnDeleteDrawFormatItem = [this](TDrawFormatItem*) { Log << "DeleteDrawFormatItem"; };
    }

    TScoringFormat* AddScoringFormat(const QString& name)
    {
        TScoringFormat* format = T->ScoringFormats->Add();
        format->FName = name;
        return format;
    }

    std::unique_ptr<TTournament> T;
    ScopedPrompter Prompter;
    QStringList Log;
};

// The locale of the user for the life of the object: Qt's default locale and the program's format settings.
class ScopedLocale {
  public:
    explicit ScopedLocale(const QLocale& locale)
        : FSavedLocale(QLocale()), FSettings(TFormatSettings::FromLocale(locale))
    {
        QLocale::setDefault(locale);
    }
    ~ScopedLocale() { QLocale::setDefault(FSavedLocale); }

  private:
    QLocale FSavedLocale;
    ScopedFormatSettings FSettings;
};

template <class W> W* Child(QWidget* parent, const char* name)
{
    auto* child = parent->findChild<W*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// The texts of one column of a list, row by row.
inline QStringList ColumnTexts(const QTreeWidget* list, int column)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(column);
    return texts;
}

// Selects the row of the list, as a click does.
inline void SelectRow(QTreeWidget* list, int row)
{
    list->setCurrentItem(list->topLevelItem(row));
    list->topLevelItem(row)->setSelected(true);
}
