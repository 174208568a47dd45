#pragma once
// An open tournament with one elimination draw of four entries (lines 3001-3004, semi-finals 2001 and 2002,
// final 1001), four players with a payment, a court at a location and an official, written as rows and
// loaded as the program loads a file; and copies of that file changed as another site would change them.
#include "tests/database/TableFixture.h"

#include "platform/db/Connection.h"

#include <QFile>

class CopyFixture : public TableTest {
  protected:
    void SetUp() override
    {
        TableTest::SetUp();
        FModule.ConnectDB();
        FTournament.FOnCommitTransaction = [this] { FModule.CommitTransaction(); };
        WriteSettingString(QStringLiteral("UniCode"), QStringLiteral("Site-20250101"));
        WriteSettingString(QStringLiteral("Tournament"), QStringLiteral("Open 2025"));
        Exec("insert into event (id, name) values (1, 'Men Singles')");
        Exec("insert into draw (id, name, event, drawsize, drawendsize, drawtype, consolation) "
             "values (5, 'Main', 1, 4, 0, 1, 0)");
        for (int i = 0; i < 4; ++i) {
            Exec(QStringLiteral("insert into player (id, name, firstname) values (%1, 'Player%2', 'P')")
                     .arg(101 + i)
                     .arg(i + 1));
            Exec(QStringLiteral("insert into entry (id, event, player1) values (%1, 1, %2)").arg(21 + i).arg(101 + i));
            Exec(QStringLiteral("insert into playermatch (id, draw, event, planning, entry, wn) "
                                "values (%1, 5, 1, %2, %3, %4)")
                     .arg(301 + i)
                     .arg(3001 + i)
                     .arg(21 + i)
                     .arg(2001 + i / 2));
        }
        Exec("insert into playermatch (id, draw, event, planning, van1, van2, wn, matchnr) "
             "values (201, 5, 1, 2001, 3001, 3002, 1001, 1)");
        Exec("insert into playermatch (id, draw, event, planning, van1, van2, wn, matchnr) "
             "values (202, 5, 1, 2002, 3003, 3004, 1001, 2)");
        Exec("insert into playermatch (id, draw, event, planning, van1, van2, matchnr) "
             "values (101, 5, 1, 1001, 2001, 2002, 3)");
        Exec("insert into location (id, name) values (51, 'Hall')");
        Exec("insert into location (id, name) values (52, 'Park')");
        Exec("insert into court (id, name, location) values (41, 'Court 1', 51)");
        Exec("insert into court (id, name, location) values (42, 'Court 2', 52)");
        Exec("insert into official (id, lastname) values (61, 'Umpire')");
        Exec("insert into payment (id, player, amount, paymentdate, paymenttype, code) "
             "values (1, 101, 10, 46000.25, 1, 'C1')");
    }

    void Load() { ASSERT_EQ(FModule.OpenTournament(1), 0); }

    // A copy of the open file as it is now, under another name.
    QString Copy(const QString& name = QStringLiteral("copy.zj"))
    {
        const QString file = FDir.filePath(name);
        QFile::remove(file);
        EXPECT_TRUE(QFile::copy(FFile, file));
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        return file;
    }
    // Changes a copy as the other site's program would have.
    static void ExecIn(const QString& file, const QString& sql)
    {
        TDBConnection c;
        c.Open(file, DatabasePassword());
        c.Execute(sql);
    }
    static QByteArray Bytes(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    TMatch* Match(int id) const { return FTournament.Matches->ItemByID(id); }
};
