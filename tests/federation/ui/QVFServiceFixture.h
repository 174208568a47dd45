#pragma once
// What the tests of the federation import wizard and the player validation share: a copy of the empty
// tournament file and of the empty player database opened through the data module, and the federation
// service stood in by a loopback server that answers each operation with the contract given.
#include "database/Datamod.h"
#include "federation/FederationService.h"
#include "online/HttpsTransfer.h"
#include "platform/db/DataSet.h"
#include "platform/system/Folders.h"
#include "tests/federation/QVFImportFixture.h"
#include "tests/federation/SoapResponder.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <optional>

namespace qvf_fixture {

inline const QString kServiceHost = QStringLiteral("ns.example");

class QVFServiceTest : public QVFImportTest {
  protected:
    void SetUp() override
    {
        QVFImportTest::SetUp();
        const QString database = FDir.filePath(QStringLiteral("zj.pd"));
        ASSERT_TRUE(QFile::copy(build_paths::GeneratedDataDir() + QStringLiteral("/zj.pd"), database));
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
        FModule.ADOConnection2.Open(database, DatabasePassword());

        Trusted = MakeTestCertificate(FDir.path(), QStringLiteral("trusted"));
        SetTrustedCertificateFile(Trusted.CertFile);
        FSavedFolder = ProgramFolder();
        SetProgramFolder(FDir.path());
        auto handler = Service.Handler();
        Https = std::make_unique<HttpsStandIn>(Trusted, [this, handler](const TStandInRequest& request) {
            if (Intercept)
                if (std::optional<TStandInReply> reply = Intercept(request))
                    return *reply;
            return handler(request);
        });
        ASSERT_TRUE(Https->Listening());
        QFile ini(QDir(FDir.path()).filePath(QStringLiteral("zj.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(("[QVF]\nServiceURL=" + Https->BaseUrl() + QLatin1StringView(kServicePath) +
                   "\nNamespaceHost=" + kServiceHost + "\n")
                      .toUtf8());
    }
    void TearDown() override
    {
        Https.reset();
        SetProgramFolder(FSavedFolder);
        SetTrustedCertificateFile(QString());
        FederationUserName().clear();
        FModule.ADOConnection2.Close();
        QVFImportTest::TearDown();
    }

    // The reply of every later request of the operation: its result, a contract in the namespace of the
    // operation's result.
    void Answer(const char* operation, const TContract& result,
                TSoapNamespace ns = TSoapNamespace::TournamentManagement)
    {
        const QByteArray name = QByteArray(operation) + "Result";
        const QString written =
            QString::fromUtf8(WriteSoapContract(name.constData(), ns, result, TSoapNamespaces(kServiceHost)));
        Service.Answer(operation, TSoapResponder::Ok(Response(operation, written)));
    }
    void AnswerBool(const char* operation, bool value)
    {
        const QString result =
            QStringLiteral("<%1Result>%2</%1Result>")
                .arg(QLatin1String(operation), value ? QStringLiteral("true") : QStringLiteral("false"));
        Service.Answer(operation, TSoapResponder::Ok(Response(operation, result)));
    }
    QString Response(const char* operation, const QString& result) const
    {
        return QStringLiteral("<%1Response xmlns=\"%2\">%3</%1Response>")
            .arg(QLatin1String(operation), Service.ServiceNs(), result);
    }
    // The operations requested, in order.
    QStringList Operations() const
    {
        QStringList operations;
        for (const TStandInRequest& request : Https->Requests())
            operations << QString::fromLatin1(request.Header("SOAPAction")).remove(u'"').remove(QStringLiteral("urn:"));
        return operations;
    }
    QByteArray RequestBody(const QString& operation) const
    {
        for (const TStandInRequest& request : Https->Requests())
            if (request.Header("SOAPAction") == "\"urn:" + operation.toLatin1() + "\"")
                return request.Body;
        return QByteArray();
    }
    // A count in the player database.
    int PlayerDBCount(const QString& table)
    {
        TDBQuery q(&FModule.ADOConnection2);
        q.SetSQL(QStringLiteral("select count(*) from ") + table);
        q.Open();
        q.First();
        return q.Fields(0).AsInteger();
    }

    TTestCertificate Trusted;
    TSoapResponder Service{kServiceHost};
    std::unique_ptr<HttpsStandIn> Https;
    // Answers a request in place of the responder when it gives a reply (runs on the stand-in's thread).
    std::function<std::optional<TStandInReply>(const TStandInRequest&)> Intercept;
    ScopedPrompter Prompter;

  private:
    QString FSavedFolder;
};

} // namespace qvf_fixture
