#pragma once
// A tournament of its own for each test of the players' windows, with every save and delete of the records
// these windows change recorded by name, a scripted prompter, and a way through nested modal dialogs.
#include "model/OrvaneTournament.h"
#include "tests/support/ScriptedPrompter.h"

#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class PlayersTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        T = std::make_unique<TTournament>();
        ASSERT_EQ(::Tournament, T.get());
        T->FOnSavePayment = [this](TPayment*) { Log << "SavePayment"; };
        T->FOnDeletePayment = [this](TPayment*) { Log << "DeletePayment"; };
        T->FOnSaveClub = [this](TClub*) { Log << "SaveClub"; };
        T->FOnDeleteClub = [this](TClub*) { Log << "DeleteClub"; };
        T->FOnSaveDistrict = [this](TDistrict*) { Log << "SaveDistrict"; };
        T->FOnDeleteDistrict = [this](TDistrict*) { Log << "DeleteDistrict"; };
        T->FOnSavePlayer = [this](TPlayer*) { Log << "SavePlayer"; };
        T->FOnSaveTeam = [this](TPlayer*) { Log << "SaveTeam"; };
        T->FOnSavePlayerEntryFormItem = [this](TPlayerEntryFormItem*) { Log << "SavePlayerEntryFormItem"; };
        T->FOnSaveRankingEntry = [this](TRankingEntry*) { Log << "SaveRankingEntry"; };
        T->FOnSaveWithdrawal = [this](TWithDrawal*) { Log << "SaveWithdrawal"; };
    }

    TPlayer* AddPlayer(const QString& name, int gender = gdMen, const QString& firstName = QString())
    {
        TPlayer* p = T->Players->Add();
        p->FPlayerType = pkPerson;
        p->FName = name;
        p->FFirstName = firstName;
        p->FGender = gender;
        return p;
    }

    TClub* AddClub(const QString& name)
    {
        TClub* c = T->Clubs->Add();
        c->FName = name;
        return c;
    }

    // Runs the call; each modal dialog it opens (nested ones too) goes to the handler, which closes it. How
    // many dialogs were handled. A handler that leaves its dialog open gets it closed with Cancel, so that
    // a failed check never leaves the test waiting.
    static int WithModalDialogs(const std::function<void()>& call, const std::function<void(QDialog*)>& handle)
    {
        int handled = 0;
        QDialog* last = nullptr;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || dialog == last || !dialog->isVisible())
                return;
            last = dialog;
            ++handled;
            handle(dialog);
            if (dialog->isVisible())
                dialog->done(QDialog::Rejected);
            last = nullptr;
        });
        poll.start();
        call();
        poll.stop();
        return handled;
    }

    std::unique_ptr<TTournament> T;
    ScopedPrompter Prompts;
    QStringList Log;
};
