// The tournament's information records, stored files and action log; payments, incomes and expenses,
// prize money; mail templates, messages with their match links and match-time notifications.
#include "database/Datamod.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/Stream.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"

#include <QFileInfo>

namespace {

TDBField& F(TDBDataSet& q, const char* name)
{
    return q.FieldByName(QLatin1String(name));
}

TDBParameter& P(TDBCommand& c, const char* name)
{
    return c.ParamByName(QLatin1String(name));
}

// The key type of the men's record in the federation editions; -1 keeps the stored one.
int MensKeyTypeOfEdition(int edition)
{
    switch (edition) {
    case 1:
        return 1;
    case 2:
        return 3;
    case 6:
        return 4;
    case 7:
        return 5;
    case 8:
        return 7;
    default:
        return -1;
    }
}

// Stored message kinds other than SMS (1) are taken as e-mail, the first kind.
TMessageType MessageTypeOf(int value)
{
    return value == int(mtSMS) ? mtSMS : mtEmail;
}

TEmailType EmailTypeOf(int value)
{
    return value == int(emailOther) ? emailOther : emailMatch;
}

} // namespace

// ---- tournament information

void TDM::LoadTournamentInformation(TDBQuery& Q)
{
    TTournamentInformations& infos = *Tournament->TournamentInformations;
    LoadRows(Q, QStringLiteral("select * from tournamentinformation"), [&] {
        TTournamentInformation* info = infos.Add();
        info->SetID(F(Q, "id").AsInteger());
        info->FOrganization = F(Q, "organization").AsInteger();
        info->FTournamentInformationType = F(Q, "informationtype").AsInteger();
        info->FTournamentID = F(Q, "tournamentid").AsString();
        info->FTournamentName = F(Q, "tournamentname").AsString();
        info->FApplicationCode = F(Q, "applicationcode").AsString();
        info->FQVFKeyType = F(Q, "qvfkeytype").AsInteger();
        info->FCategory = F(Q, "category").AsInteger();
        info->FDownloadDate = F(Q, "downloaddate").AsDateTime();
        info->FWebCode = F(Q, "webcode").AsString();
        info->FLinkCode = F(Q, "linkcode").AsString();
        info->FUnicode = F(Q, "unicode").AsString();
        info->FWebID = F(Q, "webid").AsString();
        info->FStartDate = F(Q, "startdate").AsDateTime();
        info->FEndDate = F(Q, "enddate").AsDateTime();
    });
    infos.Init();
    // The key types of the men's and women's records follow the edition, whatever the file holds; the
    // file is not rewritten for it.
    const int mensKeyType = MensKeyTypeOfEdition(Edition());
    for (TTournamentInformation* info : infos) {
        if (info->FTournamentInformationType == 2 && mensKeyType >= 0)
            info->FQVFKeyType = mensKeyType;
        else if (info->FTournamentInformationType == 3)
            info->FQVFKeyType = 2;
    }
}

void TDM::SaveTournamentInformation(TTournamentInformation* info)
{
    info->SetID(SaveRow(QStringLiteral("select * from tournamentinformation where id= "), info->ID(), [&](TDBQuery& q) {
        SetFieldInteger(F(q, "organization"), info->FOrganization);
        SetFieldInteger(F(q, "informationtype"), info->FTournamentInformationType);
        SetFieldString(F(q, "tournamentid"), info->FTournamentID);
        SetFieldString(F(q, "tournamentname"), info->FTournamentName);
        SetFieldString(F(q, "applicationcode"), info->FApplicationCode);
        SetFieldInteger(F(q, "qvfkeytype"), info->FQVFKeyType);
        SetFieldInteger(F(q, "category"), info->FCategory);
        SetFieldDateTime(F(q, "downloaddate"), info->FDownloadDate);
        SetFieldString(F(q, "webcode"), info->FWebCode);
        SetFieldString(F(q, "linkcode"), info->FLinkCode);
        SetFieldString(F(q, "unicode"), info->FUnicode);
        SetFieldString(F(q, "webid"), info->FWebID);
        SetFieldDateTime(F(q, "startdate"), info->FStartDate);
        SetFieldDateTime(F(q, "enddate"), info->FEndDate);
    }));
}

void TDM::DeleteTournamentInformation(TTournamentInformation* info)
{
    DeleteRow(QStringLiteral("delete from tournamentinformation where id= "), info->ID());
}

// ---- stored files

void TDM::LoadTournamentFiles(TDBQuery& Q)
{
    // The bytes stay in the file until LoadTournamentFileData asks for them.
    LoadRows(Q, QStringLiteral("select * from files"), [&] {
        TTournamentFile* file = Tournament->TournamentFiles->Add();
        file->SetID(F(Q, "id").AsInteger());
        file->FFileName = F(Q, "filename").AsString();
        file->FFileDate = F(Q, "filedate").AsDateTime();
        file->FFileSize = F(Q, "filesize").AsInteger();
        file->FFileType = F(Q, "filetype").AsInteger();
        file->FTag = F(Q, "tag").AsInteger();
    });
}

void TDM::SaveTournamentFile(TTournamentFile* file)
{
    // The id is taken back, so that a second save of a new record edits its row instead of storing the
    // file twice; the size and date of the file on disk are kept with its bytes.
    file->SetID(SaveRow(QStringLiteral("select * from files where id="), file->ID(), [&](TDBQuery& q) {
        SetFieldInteger(F(q, "filetype"), file->FFileType);
        SetFieldString(F(q, "filename"), file->FFileName);
        TMemoryStream data;
        data.LoadFromFile(file->FFileName);
        data.SetPosition(0);
        F(q, "filedata").LoadFromStream(data);
        const TDateTime fileDate = QDateTimeToDateTime(QFileInfo(file->FFileName).lastModified());
        SetFieldDateTime(F(q, "filedate"), fileDate);
        SetFieldInteger(F(q, "filesize"), int(data.Size()));
        SetFieldInteger(F(q, "tag"), file->FTag);
        file->FFileDate = fileDate;
        file->FFileSize = int(data.Size());
    }));
}

void TDM::DeleteTournamentFile(TTournamentFile* file)
{
    DeleteRow(QStringLiteral("delete from files where id= "), file->ID());
}

void TDM::LoadTournamentFileData(TTournamentFile* file)
{
    TDBQuery query(&ADOConnection1);
    query.SetSQL(QStringLiteral("select * from files where id=") + QString::number(file->ID()));
    query.Open();
    if (query.Eof())
        return;
    file->Stream = std::make_unique<TMemoryStream>();
    F(query, "filedata").SaveToStream(*file->Stream);
    file->Stream->SetPosition(0);
}

// ---- action log

void TDM::SaveTournamentLog(int ActionGroup, int Action, const QString& Log, int Data)
{
    TDBQuery query(&ADOConnection1);
    query.SetSQL(QStringLiteral("select top 1 * from log"));
    query.Open();
    query.Append();
    SetFieldDateTime(F(query, "timestamp"), Now());
    SetFieldInteger(F(query, "actiongroupid"), ActionGroup);
    SetFieldInteger(F(query, "actionid"), Action);
    SetFieldMemo(F(query, "description"), Log);
    SetFieldInteger(F(query, "data1"), Data);
    query.Post();
}

// ---- payments

void TDM::LoadPayments(TDBQuery& Q)
{
    LoadRows(Q, QStringLiteral("select * from payment"), [&] {
        TPayment* payment = Tournament->Payments->Add();
        payment->SetID(F(Q, "id").AsInteger());
        payment->SetPlayer(Tournament->Players->ItemByID(F(Q, "player").AsInteger()));
        payment->SetClub(Tournament->Clubs->ItemByID(F(Q, "club").AsInteger()));
        payment->FAmount = F(Q, "amount").AsCurrency();
        payment->FPaymentDate = F(Q, "paymentdate").AsDateTime();
        payment->FPaymentType = F(Q, "paymenttype").AsInteger();
        payment->FCode = F(Q, "code").AsString();
        payment->FPayerID = F(Q, "payerid").AsString();
        payment->FPayerName = F(Q, "payername").AsString();
        // Payment type 2 is retired: its payments become type 6 (7 for organisation 31), stored at once.
        if (payment->FPaymentType == 2) {
            payment->FPaymentType = Tournament->FOrganization == 31 ? 7 : 6;
            payment->Save();
        }
    });
}

void TDM::SavePayment(TPayment* payment)
{
    payment->SetID(SaveRow(QStringLiteral("select * from payment where id= "), payment->ID(), [&](TDBQuery& q) {
        SetFieldReference(F(q, "player"), payment->FPlayer);
        SetFieldReference(F(q, "club"), payment->FClub);
        SetFieldCurrency(F(q, "amount"), payment->FAmount);
        SetFieldDateTime(F(q, "paymentdate"), payment->FPaymentDate);
        SetFieldInteger(F(q, "paymenttype"), payment->FPaymentType);
        SetFieldString(F(q, "code"), payment->FCode);
        SetFieldString(F(q, "payerid"), payment->FPayerID);
        SetFieldString(F(q, "payername"), payment->FPayerName);
    }));
}

void TDM::DeletePayment(TPayment* payment)
{
    DeleteRow(QStringLiteral("delete from payment where id= "), payment->ID());
}

void TDM::WritePaymentBatch(TPaymentList& list)
{
    WriteBatch<TPayment>(QStringLiteral("payment"),
                         {QStringLiteral("player"), QStringLiteral("club"), QStringLiteral("amount"),
                          QStringLiteral("paymentdate"), QStringLiteral("paymenttype"), QStringLiteral("code"),
                          QStringLiteral("payerid"), QStringLiteral("payername")},
                         list, [](TPayment* payment, TDBCommand& c) {
                             BindReference(P(c, "@player"), payment->FPlayer);
                             BindReference(P(c, "@club"), payment->FClub);
                             P(c, "@amount").SetAsCurrency(payment->FAmount);
                             P(c, "@paymentdate").SetAsDateTime(payment->FPaymentDate);
                             P(c, "@paymenttype").SetAsInteger(payment->FPaymentType);
                             P(c, "@code").SetAsString(payment->FCode);
                             P(c, "@payerid").SetAsString(payment->FPayerID);
                             P(c, "@payername").SetAsString(payment->FPayerName);
                         });
}

// ---- incomes and expenses

void TDM::LoadIncome(TDBQuery& Q)
{
    LoadRows(Q, QStringLiteral("select * from income"), [&] {
        const int incomeType = F(Q, "incometype").AsInteger();
        TIncome* income = (incomeType == 1 ? Tournament->Expenses : Tournament->Incomes)->Add();
        income->SetID(F(Q, "id").AsInteger());
        income->FName = F(Q, "name").AsString();
        income->FAmount = F(Q, "amount").AsCurrency();
        income->FSortOrder = F(Q, "sortorder").AsInteger();
        income->FIncomeType = incomeType;
    });
}

void TDM::SaveIncome(TIncome* income)
{
    income->SetID(SaveRow(QStringLiteral("select * from income where id= "), income->ID(), [&](TDBQuery& q) {
        SetFieldString(F(q, "name"), income->FName);
        SetFieldCurrency(F(q, "amount"), income->FAmount);
        SetFieldInteger(F(q, "incometype"), income->FIncomeType);
        SetFieldInteger(F(q, "sortorder"), income->FSortOrder);
    }));
}

void TDM::DeleteIncome(TIncome* income)
{
    DeleteRow(QStringLiteral("delete from income where id= "), income->ID());
}

// ---- prize money

void TDM::LoadEventPrizeMoney(TDBQuery& Q)
{
    LoadRows(Q, QStringLiteral("select * from eventprizemoney"), [&] {
        TEventPrizeMoney* prize = Tournament->EventPrizeMoneys->Add();
        prize->SetID(F(Q, "id").AsInteger());
        prize->SetEvent(Tournament->Events->ItemByID(F(Q, "event").AsInteger()));
        prize->FPosition1 = F(Q, "position1").AsInteger();
        prize->FPosition2 = F(Q, "position2").AsInteger();
        prize->FAmount = F(Q, "amount").AsCurrency();
    });
}

void TDM::SaveEventPrizeMoney(TEventPrizeMoney* prize)
{
    prize->SetID(SaveRow(QStringLiteral("select * from eventprizemoney where id= "), prize->ID(), [&](TDBQuery& q) {
        SetFieldReference(F(q, "event"), prize->FEvent);
        SetFieldInteger(F(q, "position1"), prize->FPosition1);
        SetFieldInteger(F(q, "position2"), prize->FPosition2);
        SetFieldCurrency(F(q, "amount"), prize->FAmount);
    }));
}

void TDM::DeleteEventPrizeMoney(TEventPrizeMoney* prize)
{
    DeleteRow(QStringLiteral("delete from eventprizemoney where id= "), prize->ID());
}

void TDM::LoadPlayerPrizeMoney(TDBQuery& Q)
{
    LoadRows(Q, QStringLiteral("select * from playerprizemoney"), [&] {
        TPlayerPrizeMoney* prize = Tournament->PlayerPrizeMoneys->Add();
        prize->SetID(F(Q, "id").AsInteger());
        prize->SetPlayer(Tournament->Players->ItemByID(F(Q, "player").AsInteger()));
        prize->SetEvent(Tournament->Events->ItemByID(F(Q, "event").AsInteger()));
        prize->FPosition1 = F(Q, "position1").AsInteger();
        prize->FPosition2 = F(Q, "position2").AsInteger();
        prize->FAmount = F(Q, "amount").AsCurrency();
    });
}

void TDM::SavePlayerPrizeMoney(TPlayerPrizeMoney* prize)
{
    prize->SetID(SaveRow(QStringLiteral("select * from playerprizemoney where id= "), prize->ID(), [&](TDBQuery& q) {
        SetFieldReference(F(q, "event"), prize->FEvent);
        SetFieldReference(F(q, "player"), prize->FPlayer);
        SetFieldInteger(F(q, "position1"), prize->FPosition1);
        SetFieldInteger(F(q, "position2"), prize->FPosition2);
        SetFieldCurrency(F(q, "amount"), prize->FAmount);
    }));
}

void TDM::DeletePlayerPrizeMoney(TPlayerPrizeMoney* prize)
{
    DeleteRow(QStringLiteral("delete from playerprizemoney where id= "), prize->ID());
}

// ---- mail templates

void TDM::LoadMailTemplates(TDBQuery& Q)
{
    LoadRows(Q, QStringLiteral("select * from mailtemplate"), [&] {
        TMailTemplate* mailTemplate = Tournament->MailTemplates->Add();
        mailTemplate->SetID(F(Q, "id").AsInteger());
        mailTemplate->FName = F(Q, "name").AsString();
        mailTemplate->FBody = F(Q, "template").AsString();
    });
}

void TDM::SaveMailTemplate(TMailTemplate* mailTemplate)
{
    mailTemplate->SetID(
        SaveRow(QStringLiteral("select * from mailtemplate where id= "), mailTemplate->ID(), [&](TDBQuery& q) {
            SetFieldString(F(q, "name"), mailTemplate->FName);
            SetFieldMemo(F(q, "template"), mailTemplate->FBody);
        }));
}

void TDM::DeleteMailTemplate(TMailTemplate* mailTemplate)
{
    DeleteRow(QStringLiteral("delete from mailtemplate where id= "), mailTemplate->ID());
}

// ---- messages and their match links

void TDM::LoadMessages(TDBQuery& Q)
{
    LoadRows(Q, QStringLiteral("select * from message"), [&] {
        TTournamentMessage* message = Tournament->TournamentMessages->Add();
        message->SetID(F(Q, "id").AsInteger());
        message->SetPlayer(Tournament->Players->ItemByID(F(Q, "player").AsInteger()));
        message->FGUID = F(Q, "guid").AsString();
        message->FMessageType = MessageTypeOf(F(Q, "messagetype").AsInteger());
        message->FEmailType = EmailTypeOf(F(Q, "emailtype").AsInteger());
        message->FCreated = F(Q, "created").AsDateTime();
        message->FSent = F(Q, "sent").AsDateTime();
        message->FStatus = F(Q, "status").AsInteger();
        message->FPlainText = F(Q, "body").AsString();
        message->FHTML = F(Q, "html").AsString();
        message->FSubject = F(Q, "subject").AsString();
        message->FEmail = F(Q, "email").AsString();
    });
}

void TDM::SaveMessage(TTournamentMessage* message)
{
    message->SetID(SaveRow(QStringLiteral("select * from message where id= "), message->ID(), [&](TDBQuery& q) {
        SetFieldReference(F(q, "player"), message->FPlayer);
        SetFieldInteger(F(q, "messagetype"), int(message->FMessageType));
        SetFieldInteger(F(q, "emailtype"), int(message->FEmailType));
        SetFieldString(F(q, "guid"), message->FGUID);
        SetFieldDateTime(F(q, "created"), message->FCreated);
        SetFieldDateTime(F(q, "sent"), message->FSent);
        SetFieldInteger(F(q, "status"), message->FStatus);
        SetFieldMemo(F(q, "body"), message->FPlainText);
        SetFieldMemo(F(q, "html"), message->FHTML);
        SetFieldString(F(q, "subject"), message->FSubject);
        SetFieldString(F(q, "email"), message->FEmail);
    }));
}

void TDM::DeleteMessage(TTournamentMessage* message)
{
    DeleteRow(QStringLiteral("delete from message where id= "), message->ID());
}

void TDM::WriteMessageBatch(TTournamentMessageList& list)
{
    WriteBatch<TTournamentMessage>(QStringLiteral("message"),
                                   {QStringLiteral("player"), QStringLiteral("messagetype"),
                                    QStringLiteral("emailtype"), QStringLiteral("guid"), QStringLiteral("created"),
                                    QStringLiteral("sent"), QStringLiteral("status"), QStringLiteral("body"),
                                    QStringLiteral("html"), QStringLiteral("subject"), QStringLiteral("email")},
                                   list, [](TTournamentMessage* message, TDBCommand& c) {
                                       BindReference(P(c, "@player"), message->FPlayer);
                                       P(c, "@messagetype").SetAsInteger(int(message->FMessageType));
                                       P(c, "@emailtype").SetAsInteger(int(message->FEmailType));
                                       P(c, "@guid").SetAsString(message->FGUID);
                                       P(c, "@created").SetAsDateTime(message->FCreated);
                                       P(c, "@sent").SetAsDateTime(message->FSent);
                                       P(c, "@status").SetAsInteger(message->FStatus);
                                       P(c, "@body").SetAsString(message->FPlainText);
                                       P(c, "@html").SetAsString(message->FHTML);
                                       P(c, "@subject").SetAsString(message->FSubject);
                                       P(c, "@email").SetAsString(message->FEmail);
                                   });
}

void TDM::LoadMessageMatches(TDBQuery& Q)
{
    LoadRows(Q, QStringLiteral("select * from messagematch"), [&] {
        TMessageMatch* link = Tournament->MessageMatches->Add();
        link->SetID(F(Q, "id").AsInteger());
        link->SetTournamentMessage(Tournament->TournamentMessages->ItemByID(F(Q, "message").AsInteger()));
        link->SetMatch(Tournament->Matches->ItemByID(F(Q, "match").AsInteger()));
        link->FPlayTime = F(Q, "playtime").AsDateTime();
    });
}

void TDM::SaveMessageMatch(TMessageMatch* link)
{
    link->SetID(SaveRow(QStringLiteral("select * from messagematch where id= "), link->ID(), [&](TDBQuery& q) {
        SetFieldReference(F(q, "message"), link->FTournamentMessage);
        SetFieldReference(F(q, "match"), link->FMatch);
        SetFieldDateTime(F(q, "playtime"), link->FPlayTime);
    }));
}

void TDM::DeleteMessageMatch(TMessageMatch* link)
{
    DeleteRow(QStringLiteral("delete from messagematch where id= "), link->ID());
}

void TDM::WriteMessageMatchBatch(TMessageMatchList& list)
{
    // The commit writes the messages first, so a link to a message of the same commit binds its new id.
    WriteBatch<TMessageMatch>(QStringLiteral("messagematch"),
                              {QStringLiteral("message"), QStringLiteral("match"), QStringLiteral("playtime")}, list,
                              [](TMessageMatch* link, TDBCommand& c) {
                                  BindReference(P(c, "@message"), link->FTournamentMessage);
                                  BindReference(P(c, "@match"), link->FMatch);
                                  P(c, "@playtime").SetAsDateTime(link->FPlayTime);
                              });
}

// ---- match-time notifications

void TDM::LoadMatchWarnings(TDBQuery& Q)
{
    LoadRows(Q, QStringLiteral("select * from matchwarning"), [&] {
        TMatchWarning* warning = Tournament->MatchWarnings->Add();
        warning->SetID(F(Q, "id").AsInteger());
        warning->SetMatch(Tournament->Matches->ItemByID(F(Q, "match").AsInteger()));
        warning->SetPlayer(Tournament->Players->ItemByID(F(Q, "player").AsInteger()));
        warning->FDrawName = F(Q, "drawname").AsString();
        warning->FPlayTime = F(Q, "playtime").AsDateTime();
        warning->FStatus = F(Q, "status").AsInteger();
        warning->FTimeStamp = F(Q, "timestamp").AsDateTime();
    });
}

void TDM::SaveMatchWarning(TMatchWarning* warning)
{
    warning->SetID(SaveRow(QStringLiteral("select * from matchwarning where id= "), warning->ID(), [&](TDBQuery& q) {
        SetFieldReference(F(q, "match"), warning->FMatch);
        SetFieldReference(F(q, "player"), warning->FPlayer);
        SetFieldString(F(q, "drawname"), warning->FDrawName);
        SetFieldDateTime(F(q, "playtime"), warning->FPlayTime);
        SetFieldInteger(F(q, "status"), warning->FStatus);
        SetFieldDateTime(F(q, "timestamp"), warning->FTimeStamp);
    }));
}

void TDM::DeleteMatchWarning(TMatchWarning* warning)
{
    DeleteRow(QStringLiteral("delete from matchwarning where id= "), warning->ID());
}

void TDM::WriteMatchWarningBatch(TMatchWarningList& list)
{
    WriteBatch<TMatchWarning>(QStringLiteral("matchwarning"),
                              {QStringLiteral("match"), QStringLiteral("player"), QStringLiteral("drawname"),
                               QStringLiteral("playtime"), QStringLiteral("status"), QStringLiteral("timestamp")},
                              list, [](TMatchWarning* warning, TDBCommand& c) {
                                  BindReference(P(c, "@match"), warning->FMatch);
                                  BindReference(P(c, "@player"), warning->FPlayer);
                                  P(c, "@drawname").SetAsString(warning->FDrawName);
                                  P(c, "@playtime").SetAsDateTime(warning->FPlayTime);
                                  P(c, "@status").SetAsInteger(warning->FStatus);
                                  P(c, "@timestamp").SetAsDateTime(warning->FTimeStamp);
                              });
}
