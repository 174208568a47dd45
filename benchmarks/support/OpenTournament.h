#pragma once
// A tournament file opened for a benchmark as the program opens it: the data module on the file, its commit
// bound to the tournament's, and the tournament read.
#include "database/Datamod.h"
#include "model/OrvaneTournament.h"

#include <QFile>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace bench_files {
struct TOpenTournament {
    explicit TOpenTournament(const QString& file)
    {
        Module.SetTournamentFileName(file);
        Module.Open();
        DM = &Module;
        Module.ConnectDB();
        T->FOnCommitTransaction = [this] { Module.CommitTransaction(); };
        if (Module.OpenTournament(1) != 0) {
            std::fprintf(stderr, "cannot open the tournament file\n");
            std::exit(1);
        }
    }
    ~TOpenTournament()
    {
        Module.Close();
        DM = nullptr;
    }
    // The rows of a table, as the file holds them.
    int Count(const char* table)
    {
        TDBCommand c(&Module.ADOConnection1);
        c.SetCommandText(QStringLiteral("select count(*) from ") + QLatin1String(table));
        return c.ExecuteScalar().toInt();
    }

    std::unique_ptr<TTournament> T = std::make_unique<TTournament>();
    TDM Module;
};

// A writable copy of a template file for one run; a benchmark that cannot make it has nothing to time.
inline void FreshCopy(const QString& from, const QString& to)
{
    QFile::remove(to);
    if (!QFile::copy(from, to)) {
        std::fprintf(stderr, "cannot copy the tournament file\n");
        std::exit(1);
    }
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
}
} // namespace bench_files
