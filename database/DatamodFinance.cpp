// The tournament's information records, stored files and action log; payments, incomes and expenses,
// prize money; mail templates, messages with their match links and match-time notifications.
#include "database/Datamod.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/Stream.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"

#include <QFileInfo>

namespace {

// The key type of the men's record in the federation editions; -1 keeps the stored one.
int MensKeyTypeOfEdition(int edition)
{
    // Edition 7 gives 5, so a men's record stored with key type 1 is loaded with 5. Edition 3 is
    // not listed and gives -1, which the caller tests for, so there the record keeps its 1.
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
    // The comparison is made between ints, so a number outside the enum is never cast to
    // TMessageType. A stored 0, a 5 or a NULL, which reads as 0, all come out as mtEmail.
    return value == int(mtSMS) ? mtSMS : mtEmail;
}

TEmailType EmailTypeOf(int value)
{
    // The same rule for the kind of e-mail: a value other than emailOther becomes emailMatch, and
    // the next SaveMessage writes that kind back over the number the row held.
    return value == int(emailOther) ? emailOther : emailMatch;
}

} // namespace

// ---- tournament information

void TDM::LoadTournamentInformation(TDBQuery& Q)
{
    // Works in three steps whose order matters: the rows are read, Init is called on the filled
    // list, and the key types are then set over whatever the rows contained.
    TTournamentInformations& infos = *Tournament->TournamentInformations;
    LoadRows(Q, QStringLiteral("select * from tournamentinformation"), [&] {
        TTournamentInformation* info = infos.Add();
        info->SetID(FieldOf(Q, "id").AsInteger());
        info->FOrganization = FieldOf(Q, "organization").AsInteger();
        info->FTournamentInformationType = FieldOf(Q, "informationtype").AsInteger();
        // The tournament id is text in this table, whereas the event table keeps its column of the
        // same name as an integer, so the two cannot be compared directly.
        info->FTournamentID = FieldOf(Q, "tournamentid").AsString();
        info->FTournamentName = FieldOf(Q, "tournamentname").AsString();
        info->FApplicationCode = FieldOf(Q, "applicationcode").AsString();
        info->FQVFKeyType = FieldOf(Q, "qvfkeytype").AsInteger();
        info->FCategory = FieldOf(Q, "category").AsInteger();
        info->FDownloadDate = FieldOf(Q, "downloaddate").AsDateTime();
        info->FWebCode = FieldOf(Q, "webcode").AsString();
        info->FLinkCode = FieldOf(Q, "linkcode").AsString();
        info->FUnicode = FieldOf(Q, "unicode").AsString();
        info->FWebID = FieldOf(Q, "webid").AsString();
        info->FStartDate = FieldOf(Q, "startdate").AsDateTime();
        info->FEndDate = FieldOf(Q, "enddate").AsDateTime();
    });
    // Called once, after the last row. The loop over the key types comes after it, so it reaches
    // each record that is in the list by then.
    infos.Init();
    // The key types of the men's and women's records follow the edition, whatever the file holds; the
    // file is not rewritten for it.
    const int mensKeyType = MensKeyTypeOfEdition(Edition());
    for (TTournamentInformation* info : infos) {
        // Type 2 is the men's record and type 3 the women's. Where the edition gives -1, a men's
        // record fails this test and the next one too and stays as loaded; a women's record gets
        // key type 2 in every edition.
        if (info->FTournamentInformationType == 2 && mensKeyType >= 0)
            info->FQVFKeyType = mensKeyType;
        else if (info->FTournamentInformationType == 3)
            info->FQVFKeyType = 2;
    }
}

void TDM::SaveTournamentInformation(TTournamentInformation* info)
{
    info->SetID(SaveRow(QStringLiteral("select * from tournamentinformation where id= "), info->ID(), [&](TDBQuery& q) {
        SetFieldInteger(FieldOf(q, "organization"), info->FOrganization);
        SetFieldInteger(FieldOf(q, "informationtype"), info->FTournamentInformationType);
        SetFieldString(FieldOf(q, "tournamentid"), info->FTournamentID);
        SetFieldString(FieldOf(q, "tournamentname"), info->FTournamentName);
        SetFieldString(FieldOf(q, "applicationcode"), info->FApplicationCode);
        // This writes the key type held in memory. After a load that is the edition's value, so a
        // record saved for some other reason also takes that value into the file.
        SetFieldInteger(FieldOf(q, "qvfkeytype"), info->FQVFKeyType);
        SetFieldInteger(FieldOf(q, "category"), info->FCategory);
        SetFieldDateTime(FieldOf(q, "downloaddate"), info->FDownloadDate);
        SetFieldString(FieldOf(q, "webcode"), info->FWebCode);
        SetFieldString(FieldOf(q, "linkcode"), info->FLinkCode);
        SetFieldString(FieldOf(q, "unicode"), info->FUnicode);
        SetFieldString(FieldOf(q, "webid"), info->FWebID);
        SetFieldDateTime(FieldOf(q, "startdate"), info->FStartDate);
        SetFieldDateTime(FieldOf(q, "enddate"), info->FEndDate);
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
        file->SetID(FieldOf(Q, "id").AsInteger());
        // The name is also the path on disk: SaveTournamentFile opens the file under it to read
        // the bytes, so changing it changes which file is stored.
        file->FFileName = FieldOf(Q, "filename").AsString();
        file->FFileDate = FieldOf(Q, "filedate").AsDateTime();
        // Size and date come from the row, so they are known for a file whose bytes have not been
        // loaded.
        file->FFileSize = FieldOf(Q, "filesize").AsInteger();
        file->FFileType = FieldOf(Q, "filetype").AsInteger();
        file->FTag = FieldOf(Q, "tag").AsInteger();
    });
}

void TDM::SaveTournamentFile(TTournamentFile* file)
{
    // The id is taken back, so that a second save of a new record edits its row instead of storing the
    // file twice; the size and date of the file on disk are kept with its bytes.
    file->SetID(SaveRow(QStringLiteral("select * from files where id="), file->ID(), [&](TDBQuery& q) {
        SetFieldInteger(FieldOf(q, "filetype"), file->FFileType);
        SetFieldString(FieldOf(q, "filename"), file->FFileName);
        TMemoryStream data;
        // The bytes are read from disk again at each save, even when just the tag has changed, so
        // the file has to exist under FFileName whenever its record is saved.
        data.LoadFromFile(file->FFileName);
        // Back to the first byte, wherever loading left the position, so that the column receives
        // the file from its beginning.
        data.SetPosition(0);
        // The bytes go into the column without the comparison the other writers make, so saving a
        // file record always assigns this column, even if nothing has changed.
        FieldOf(q, "filedata").LoadFromStream(data);
        // The date is worked out once and used for both the row and the record, so the model
        // agrees with the file without being loaded again.
        const TDateTime fileDate = QDateTimeToDateTime(QFileInfo(file->FFileName).lastModified());
        SetFieldDateTime(FieldOf(q, "filedate"), fileDate);
        // The size is kept as an int, so it holds for files up to 2147483647 bytes, just under 2
        // GB.
        SetFieldInteger(FieldOf(q, "filesize"), int(data.Size()));
        SetFieldInteger(FieldOf(q, "tag"), file->FTag);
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
    // A query of its own, so that this can be called at a time of the caller's choosing without
    // moving the row of another open query.
    TDBQuery query(&ADOConnection1);
    query.SetSQL(QStringLiteral("select * from files where id=") + QString::number(file->ID()));
    query.Open();
    // No row has this id, as for a record that was never saved or has been deleted. Stream is then
    // left as it was, possibly null, so a caller has to check it before reading.
    if (query.Eof())
        return;
    // The record owns the stream, and a second call puts a new one in its place, so a plain
    // pointer to the earlier stream must not be kept across calls.
    file->Stream = std::make_unique<TMemoryStream>();
    FieldOf(query, "filedata").SaveToStream(*file->Stream);
    // Writing leaves the position behind the last byte; a reader would find nothing without this
    // step back.
    file->Stream->SetPosition(0);
}

// ---- action log

void TDM::SaveTournamentLog(int ActionGroup, int Action, const QString& Log, int Data)
{
    TDBQuery query(&ADOConnection1);
    // The one row asked for is not used: the query is opened to get the table's columns, and
    // Append then starts a new row. This works the same on an empty log and avoids reading a long
    // one just to add a line.
    query.SetSQL(QStringLiteral("select top 1 * from log"));
    query.Open();
    query.Append();
    SetFieldDateTime(FieldOf(query, "timestamp"), Now());
    SetFieldInteger(FieldOf(query, "actiongroupid"), ActionGroup);
    SetFieldInteger(FieldOf(query, "actionid"), Action);
    // The description goes through the memo writer because a log text can have many lines, and the
    // string writer would cut it to the column's size.
    SetFieldMemo(FieldOf(query, "description"), Log);
    // A Data of 0 equals what the fresh row reads, so it is not assigned and the column keeps its
    // NULL or its default.
    SetFieldInteger(FieldOf(query, "data1"), Data);
    // The row is stored here and not before; a failure further up leaves the log without a
    // half-filled entry.
    query.Post();
}

// ---- payments

void TDM::LoadPayments(TDBQuery& Q)
{
    // Players and clubs have to be loaded first. The two are looked up independently, so a payment
    // can end up with a player, a club, both or neither, and is kept in each case.
    LoadRows(Q, QStringLiteral("select * from payment"), [&] {
        TPayment* payment = Tournament->Payments->Add();
        payment->SetID(FieldOf(Q, "id").AsInteger());
        payment->SetPlayer(Tournament->Players->ItemByID(FieldOf(Q, "player").AsInteger()));
        payment->SetClub(Tournament->Clubs->ItemByID(FieldOf(Q, "club").AsInteger()));
        payment->FAmount = FieldOf(Q, "amount").AsCurrency();
        payment->FPaymentDate = FieldOf(Q, "paymentdate").AsDateTime();
        payment->FPaymentType = FieldOf(Q, "paymenttype").AsInteger();
        payment->FCode = FieldOf(Q, "code").AsString();
        payment->FPayerID = FieldOf(Q, "payerid").AsString();
        payment->FPayerName = FieldOf(Q, "payername").AsString();
        // Payment type 2 is retired: its payments become type 6 (7 for organisation 31), stored at once.
        if (payment->FPaymentType == 2) {
            // With organisation 31 a stored 2 becomes 7, with another organisation 6, so
            // FOrganization has to be known before payments are loaded. Once saved, the row no
            // longer holds a 2 and the next load passes it by.
            payment->FPaymentType = Tournament->FOrganization == 31 ? 7 : 6;
            // This comes after the last field has been read because a save writes the whole
            // record: made earlier, it would put blanks over the columns not yet loaded.
            payment->Save();
        }
    });
}

void TDM::SavePayment(TPayment* payment)
{
    payment->SetID(SaveRow(QStringLiteral("select * from payment where id= "), payment->ID(), [&](TDBQuery& q) {
        SetFieldReference(FieldOf(q, "player"), payment->FPlayer);
        SetFieldReference(FieldOf(q, "club"), payment->FClub);
        SetFieldCurrency(FieldOf(q, "amount"), payment->FAmount);
        SetFieldDateTime(FieldOf(q, "paymentdate"), payment->FPaymentDate);
        SetFieldInteger(FieldOf(q, "paymenttype"), payment->FPaymentType);
        SetFieldString(FieldOf(q, "code"), payment->FCode);
        SetFieldString(FieldOf(q, "payerid"), payment->FPayerID);
        SetFieldString(FieldOf(q, "payername"), payment->FPayerName);
    }));
}

void TDM::DeletePayment(TPayment* payment)
{
    DeleteRow(QStringLiteral("delete from payment where id= "), payment->ID());
}

void TDM::WritePaymentBatch(TPaymentList& list)
{
    // The names in the column list and the parameters bound below belong together, player with
    // @player and so on. A column added to one without the other leaves the statement and its
    // values out of step.
    WriteBatch<TPayment>(QStringLiteral("payment"),
                         {QStringLiteral("player"), QStringLiteral("club"), QStringLiteral("amount"),
                          QStringLiteral("paymentdate"), QStringLiteral("paymenttype"), QStringLiteral("code"),
                          QStringLiteral("payerid"), QStringLiteral("payername")},
                         list, [](TPayment* payment, TDBCommand& c) {
                             BindReference(ParamOf(c, "@player"), payment->FPlayer);
                             BindReference(ParamOf(c, "@club"), payment->FClub);
                             ParamOf(c, "@amount").SetAsCurrency(payment->FAmount);
                             ParamOf(c, "@paymentdate").SetAsDateTime(payment->FPaymentDate);
                             ParamOf(c, "@paymenttype").SetAsInteger(payment->FPaymentType);
                             ParamOf(c, "@code").SetAsString(payment->FCode);
                             ParamOf(c, "@payerid").SetAsString(payment->FPayerID);
                             ParamOf(c, "@payername").SetAsString(payment->FPayerName);
                         });
}

// ---- incomes and expenses

void TDM::LoadIncome(TDBQuery& Q)
{
    LoadRows(Q, QStringLiteral("select * from income"), [&] {
        // The type is read before the record exists because it chooses the list: 1 goes to
        // Expenses, and everything else, including a NULL that reads as 0, goes to Incomes.
        const int incomeType = FieldOf(Q, "incometype").AsInteger();
        TIncome* income = (incomeType == 1 ? Tournament->Expenses : Tournament->Incomes)->Add();
        income->SetID(FieldOf(Q, "id").AsInteger());
        income->FName = FieldOf(Q, "name").AsString();
        income->FAmount = FieldOf(Q, "amount").AsCurrency();
        income->FSortOrder = FieldOf(Q, "sortorder").AsInteger();
        // The type stays on the record because SaveIncome serves both lists and writes it back.
        // Changing it in memory does not move the record now, but after a save the next load puts
        // it in the other list.
        income->FIncomeType = incomeType;
    });
}

void TDM::SaveIncome(TIncome* income)
{
    income->SetID(SaveRow(QStringLiteral("select * from income where id= "), income->ID(), [&](TDBQuery& q) {
        SetFieldString(FieldOf(q, "name"), income->FName);
        SetFieldCurrency(FieldOf(q, "amount"), income->FAmount);
        SetFieldInteger(FieldOf(q, "incometype"), income->FIncomeType);
        SetFieldInteger(FieldOf(q, "sortorder"), income->FSortOrder);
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
        prize->SetID(FieldOf(Q, "id").AsInteger());
        prize->SetEvent(Tournament->Events->ItemByID(FieldOf(Q, "event").AsInteger()));
        prize->FPosition1 = FieldOf(Q, "position1").AsInteger();
        prize->FPosition2 = FieldOf(Q, "position2").AsInteger();
        prize->FAmount = FieldOf(Q, "amount").AsCurrency();
    });
}

void TDM::SaveEventPrizeMoney(TEventPrizeMoney* prize)
{
    // The event is stored by its id, so a new event is saved before its prize money, and the id
    // returned for the prize row is taken back for later saves.
    prize->SetID(SaveRow(QStringLiteral("select * from eventprizemoney where id= "), prize->ID(), [&](TDBQuery& q) {
        SetFieldReference(FieldOf(q, "event"), prize->FEvent);
        SetFieldInteger(FieldOf(q, "position1"), prize->FPosition1);
        SetFieldInteger(FieldOf(q, "position2"), prize->FPosition2);
        SetFieldCurrency(FieldOf(q, "amount"), prize->FAmount);
    }));
}

void TDM::DeleteEventPrizeMoney(TEventPrizeMoney* prize)
{
    DeleteRow(QStringLiteral("delete from eventprizemoney where id= "), prize->ID());
}

void TDM::LoadPlayerPrizeMoney(TDBQuery& Q)
{
    // Needs players and events in the model. A row whose player or event is not found is still
    // added, with that pointer null, so totals per player or per event have to allow for it.
    LoadRows(Q, QStringLiteral("select * from playerprizemoney"), [&] {
        TPlayerPrizeMoney* prize = Tournament->PlayerPrizeMoneys->Add();
        prize->SetID(FieldOf(Q, "id").AsInteger());
        prize->SetPlayer(Tournament->Players->ItemByID(FieldOf(Q, "player").AsInteger()));
        prize->SetEvent(Tournament->Events->ItemByID(FieldOf(Q, "event").AsInteger()));
        prize->FPosition1 = FieldOf(Q, "position1").AsInteger();
        prize->FPosition2 = FieldOf(Q, "position2").AsInteger();
        prize->FAmount = FieldOf(Q, "amount").AsCurrency();
    });
}

void TDM::SavePlayerPrizeMoney(TPlayerPrizeMoney* prize)
{
    prize->SetID(SaveRow(QStringLiteral("select * from playerprizemoney where id= "), prize->ID(), [&](TDBQuery& q) {
        SetFieldReference(FieldOf(q, "event"), prize->FEvent);
        SetFieldReference(FieldOf(q, "player"), prize->FPlayer);
        SetFieldInteger(FieldOf(q, "position1"), prize->FPosition1);
        SetFieldInteger(FieldOf(q, "position2"), prize->FPosition2);
        SetFieldCurrency(FieldOf(q, "amount"), prize->FAmount);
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
        mailTemplate->SetID(FieldOf(Q, "id").AsInteger());
        mailTemplate->FName = FieldOf(Q, "name").AsString();
        // The column is called template while the field is FBody; SaveMailTemplate writes it back
        // under the same column name.
        mailTemplate->FBody = FieldOf(Q, "template").AsString();
    });
}

void TDM::SaveMailTemplate(TMailTemplate* mailTemplate)
{
    mailTemplate->SetID(
        SaveRow(QStringLiteral("select * from mailtemplate where id= "), mailTemplate->ID(), [&](TDBQuery& q) {
            SetFieldString(FieldOf(q, "name"), mailTemplate->FName);
            // The body goes through the memo writer and is stored whole, whereas the name above is
            // cut to the size of its column.
            SetFieldMemo(FieldOf(q, "template"), mailTemplate->FBody);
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
        message->SetID(FieldOf(Q, "id").AsInteger());
        message->SetPlayer(Tournament->Players->ItemByID(FieldOf(Q, "player").AsInteger()));
        message->FGUID = FieldOf(Q, "guid").AsString();
        message->FMessageType = MessageTypeOf(FieldOf(Q, "messagetype").AsInteger());
        message->FEmailType = EmailTypeOf(FieldOf(Q, "emailtype").AsInteger());
        message->FCreated = FieldOf(Q, "created").AsDateTime();
        message->FSent = FieldOf(Q, "sent").AsDateTime();
        message->FStatus = FieldOf(Q, "status").AsInteger();
        message->FPlainText = FieldOf(Q, "body").AsString();
        message->FHTML = FieldOf(Q, "html").AsString();
        message->FSubject = FieldOf(Q, "subject").AsString();
        message->FEmail = FieldOf(Q, "email").AsString();
    });
}

void TDM::SaveMessage(TTournamentMessage* message)
{
    message->SetID(SaveRow(QStringLiteral("select * from message where id= "), message->ID(), [&](TDBQuery& q) {
        SetFieldReference(FieldOf(q, "player"), message->FPlayer);
        // The enum is stored as its number. Since loading turned unknown kinds into e-mail, saving
        // such a message replaces the unknown number in the row.
        SetFieldInteger(FieldOf(q, "messagetype"), int(message->FMessageType));
        SetFieldInteger(FieldOf(q, "emailtype"), int(message->FEmailType));
        SetFieldString(FieldOf(q, "guid"), message->FGUID);
        SetFieldDateTime(FieldOf(q, "created"), message->FCreated);
        SetFieldDateTime(FieldOf(q, "sent"), message->FSent);
        SetFieldInteger(FieldOf(q, "status"), message->FStatus);
        // The plain text and the HTML are long texts and are stored whole; the subject and the
        // address below are cut to their columns.
        SetFieldMemo(FieldOf(q, "body"), message->FPlainText);
        SetFieldMemo(FieldOf(q, "html"), message->FHTML);
        SetFieldString(FieldOf(q, "subject"), message->FSubject);
        SetFieldString(FieldOf(q, "email"), message->FEmail);
    }));
}

void TDM::DeleteMessage(TTournamentMessage* message)
{
    // This names the message's row alone; a link in messagematch that still carries the id is
    // loaded with a null message.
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
                                       BindReference(ParamOf(c, "@player"), message->FPlayer);
                                       ParamOf(c, "@messagetype").SetAsInteger(int(message->FMessageType));
                                       ParamOf(c, "@emailtype").SetAsInteger(int(message->FEmailType));
                                       ParamOf(c, "@guid").SetAsString(message->FGUID);
                                       ParamOf(c, "@created").SetAsDateTime(message->FCreated);
                                       ParamOf(c, "@sent").SetAsDateTime(message->FSent);
                                       ParamOf(c, "@status").SetAsInteger(message->FStatus);
                                       ParamOf(c, "@body").SetAsString(message->FPlainText);
                                       ParamOf(c, "@html").SetAsString(message->FHTML);
                                       ParamOf(c, "@subject").SetAsString(message->FSubject);
                                       ParamOf(c, "@email").SetAsString(message->FEmail);
                                   });
}

void TDM::LoadMessageMatches(TDBQuery& Q)
{
    // Messages and matches both have to be loaded before the links, since a link consists of one
    // of each, found by id.
    LoadRows(Q, QStringLiteral("select * from messagematch"), [&] {
        TMessageMatch* link = Tournament->MessageMatches->Add();
        link->SetID(FieldOf(Q, "id").AsInteger());
        link->SetTournamentMessage(Tournament->TournamentMessages->ItemByID(FieldOf(Q, "message").AsInteger()));
        link->SetMatch(Tournament->Matches->ItemByID(FieldOf(Q, "match").AsInteger()));
        // The play time comes from the link's own column and not from the match, so a match that
        // is moved leaves it unchanged.
        link->FPlayTime = FieldOf(Q, "playtime").AsDateTime();
    });
}

void TDM::SaveMessageMatch(TMessageMatch* link)
{
    // The message has to have its id before its link is saved. In this single save the order is up
    // to the caller, whereas the batch relies on the order of the commit.
    link->SetID(SaveRow(QStringLiteral("select * from messagematch where id= "), link->ID(), [&](TDBQuery& q) {
        SetFieldReference(FieldOf(q, "message"), link->FTournamentMessage);
        SetFieldReference(FieldOf(q, "match"), link->FMatch);
        SetFieldDateTime(FieldOf(q, "playtime"), link->FPlayTime);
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
                                  BindReference(ParamOf(c, "@message"), link->FTournamentMessage);
                                  BindReference(ParamOf(c, "@match"), link->FMatch);
                                  ParamOf(c, "@playtime").SetAsDateTime(link->FPlayTime);
                              });
}

// ---- match-time notifications

void TDM::LoadMatchWarnings(TDBQuery& Q)
{
    LoadRows(Q, QStringLiteral("select * from matchwarning"), [&] {
        TMatchWarning* warning = Tournament->MatchWarnings->Add();
        warning->SetID(FieldOf(Q, "id").AsInteger());
        warning->SetMatch(Tournament->Matches->ItemByID(FieldOf(Q, "match").AsInteger()));
        warning->SetPlayer(Tournament->Players->ItemByID(FieldOf(Q, "player").AsInteger()));
        // The draw is kept as a name and not looked up among the draws, so renaming or deleting a
        // draw does not alter the text of a notification.
        warning->FDrawName = FieldOf(Q, "drawname").AsString();
        warning->FPlayTime = FieldOf(Q, "playtime").AsDateTime();
        warning->FStatus = FieldOf(Q, "status").AsInteger();
        warning->FTimeStamp = FieldOf(Q, "timestamp").AsDateTime();
    });
}

void TDM::SaveMatchWarning(TMatchWarning* warning)
{
    warning->SetID(SaveRow(QStringLiteral("select * from matchwarning where id= "), warning->ID(), [&](TDBQuery& q) {
        SetFieldReference(FieldOf(q, "match"), warning->FMatch);
        SetFieldReference(FieldOf(q, "player"), warning->FPlayer);
        SetFieldString(FieldOf(q, "drawname"), warning->FDrawName);
        SetFieldDateTime(FieldOf(q, "playtime"), warning->FPlayTime);
        SetFieldInteger(FieldOf(q, "status"), warning->FStatus);
        // This is the time held by the record, not the time of writing, so saving a notification
        // again does not make it look newer.
        SetFieldDateTime(FieldOf(q, "timestamp"), warning->FTimeStamp);
    }));
}

void TDM::DeleteMatchWarning(TMatchWarning* warning)
{
    DeleteRow(QStringLiteral("delete from matchwarning where id= "), warning->ID());
}

void TDM::WriteMatchWarningBatch(TMatchWarningList& list)
{
    // Matches and players are bound by their ids, so new ones are written before this batch. The
    // values are bound without first being compared with what the rows hold.
    WriteBatch<TMatchWarning>(QStringLiteral("matchwarning"),
                              {QStringLiteral("match"), QStringLiteral("player"), QStringLiteral("drawname"),
                               QStringLiteral("playtime"), QStringLiteral("status"), QStringLiteral("timestamp")},
                              list, [](TMatchWarning* warning, TDBCommand& c) {
                                  BindReference(ParamOf(c, "@match"), warning->FMatch);
                                  BindReference(ParamOf(c, "@player"), warning->FPlayer);
                                  ParamOf(c, "@drawname").SetAsString(warning->FDrawName);
                                  ParamOf(c, "@playtime").SetAsDateTime(warning->FPlayTime);
                                  ParamOf(c, "@status").SetAsInteger(warning->FStatus);
                                  ParamOf(c, "@timestamp").SetAsDateTime(warning->FTimeStamp);
                              });
}
