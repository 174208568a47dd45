#pragma once
// A tournament for the entry-fee collection dialogs: four players in an event of 20.00, three of them owing
// 10.00, 12.50 and 7.25 (the rest given as discount) with bank details, the fourth owing 20.00 without any.
// The per-file settings go to a scratch tournament file; the clock, the prompts and the file chooser are
// scripted.
#include "database/DatamodSettings.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/ScriptedFileChooser.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/SettingsFile.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

class CollectionDialogTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
        GiveFirstNames();
        T->TournamentInformations->Init();
        T->TournamentInformation->FTournamentName = QStringLiteral("Open 2026");
        Event->FFee = Currency(20);
        int id = 1;
        for (TPlayer* p : {P1, P2, P3, P4})
            p->SetID(id++);
        Owe(P1, Currency::FromRaw(100000), QStringLiteral("NL91ABNA0417164300"), QStringLiteral("A. Ames"));
        Owe(P2, Currency::FromRaw(125000), QStringLiteral("DE89370400440532013000"), QStringLiteral("B. Baker"));
        Owe(P3, Currency::FromRaw(72500), QStringLiteral("GB82WEST12345698765432"), QStringLiteral("C. Clark"));
        WriteSettingString(QStringLiteral("UniCode"), QStringLiteral("ABCDEFGH"));
    }

    // The player owes the amount (the rest of the fee is discount) and pays from that account.
    void Owe(TPlayer* player, Currency amount, const QString& account, const QString& holder)
    {
        player->FDiscount = Currency(20) - amount;
        player->FBankAccount = account;
        player->FBankAccountName = holder;
    }

    // The payments of the player of that type.
    static std::vector<Currency> Paid(const TPlayer* player, int type)
    {
        std::vector<Currency> amounts;
        for (const TPayment* payment : *player->FPayments)
            if (payment->FPaymentType == type)
                amounts.push_back(payment->FAmount);
        return amounts;
    }

    static void Press(QWidget& dialog, const char* button)
    {
        auto* b = dialog.findChild<QPushButton*>(QLatin1String(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }

    static void Type(QWidget& dialog, const char* edit, const QString& text)
    {
        auto* e = dialog.findChild<QLineEdit*>(QLatin1String(edit));
        ASSERT_NE(e, nullptr) << edit;
        e->setText(text);
    }

    static QString Text(QWidget& dialog, const char* edit)
    {
        auto* e = dialog.findChild<QLineEdit*>(QLatin1String(edit));
        return e ? e->text() : QStringLiteral("<missing>");
    }

    static void ProcessOn(QWidget& dialog, const QDate& date)
    {
        dialog.findChild<QDateEdit*>(QStringLiteral("dtpProcessingDate"))->setDate(date);
    }

    // The text of the form label of the field.
    static QString LabelOf(QWidget& dialog, QWidget* field)
    {
        for (QFormLayout* form : dialog.findChildren<QFormLayout*>())
            if (auto* label = qobject_cast<QLabel*>(form->labelForField(field)))
                return label->text();
        return QStringLiteral("<none>");
    }

    QString InDir(const char* name) const { return Dir.filePath(QLatin1String(name)); }

    ScopedSettingsFile Settings;
    ScopedPrompter Prompts;
    ScopedFileChooser Chooser;
    ScopedClock Clock{QDateTime(QDate(2026, 12, 15), QTime(14, 30, 5))};
    QTemporaryDir Dir;
};
