#pragma once
// Messages to players with their match links, match-time notifications, mail templates and the
// files attached to a tournament.
#include "model/core/ModelBase.h"

// A message (e-mail or SMS) to a player; named by a GUID fixed at creation.
class TTournamentMessage : public TModelItem {
public:
    explicit TTournamentMessage(TModelCollectionBase* collection = nullptr);
    ~TTournamentMessage() override;

    void Save();
    void Delete();
    void SetPlayer(TPlayer* value);
    // The table part of the HTML body: the lines from the first that opens a table to the last that
    // closes one, each ended by CR LF; empty when there is no such range.
    QString HTMLBody() const;

    QString FGUID;  // globally unique identifier, fixed at creation (registry text form, 38 characters with brac
    TPlayer* FPlayer{};  // the addressee
    TDateTime FSent{};  // when the message was sent; 0 until then
    int FStatus{};  // delivery status (below)
    TDateTime FCreated{};  // when the message was made
    QString FSubject;  // subject line
    std::unique_ptr<TMessageMatchList> FMessageMatchList;  // the message's match links; the list is owned by the message (created and freed with it), t
    TMessageType FMessageType;  // `mtEmail` or `mtSMS`
    QString FHTML;  // body as HTML
    QString FPlainText;  // body as plain text (the text of an SMS)
    QString FEmail;  // the address the message went to
    TEmailType FEmailType;  // `emailMatch` (a message about match times) or `emailOther`
};
// The link of a message to a match it announces.
class TMessageMatch : public TModelItem {
public:
    explicit TMessageMatch(TModelCollectionBase* collection = nullptr);

    void Save();
    void Delete();
    void SetTournamentMessage(TTournamentMessage* value);
    void SetMatch(TMatch* value);

    TDateTime FPlayTime{};  // the match's play time at the moment the link was made
    TMatch* FMatch{};  // the announced match
    TTournamentMessage* FTournamentMessage{};  // the message
};
class TTournamentMessages : public TModelCollection<TTournamentMessage> {
public:
    using TModelCollection::TModelCollection;
    // The message whose GUID is the text, written with or without its braces, in the same letter
    // case; none for the empty text. After an upload the GUID is the service's message code, which is
    // found the same way.
    TTournamentMessage* FindGUID(const QString& guid) const;
};
class TMessageMatches : public TModelCollection<TMessageMatch> {
public:
    using TModelCollection::TModelCollection;
};
class TTournamentMessageList : public TTypedList<TTournamentMessage> {
public:
    TTournamentMessage* GetTournamentMessage(int index) const { return Get(index); }
    void SetTournamentMessage(int index, TTournamentMessage* item) { Put(index, item); }

    // The orders of the message views' columns: negative, 0 or positive. Times less than a millisecond
    // apart are equal; names ("family, first") and subjects ignore case, no player counts as no name.
    static int CompareStatus(const TTournamentMessage* a, const TTournamentMessage* b);
    static int CompareCreated(const TTournamentMessage* a, const TTournamentMessage* b);  // oldest first
    static int CompareSent(const TTournamentMessage* a, const TTournamentMessage* b);
    static int ComparePlayer(const TTournamentMessage* a, const TTournamentMessage* b);
    static int CompareSubject(const TTournamentMessage* a, const TTournamentMessage* b);
    // Newest first.
    void SortCreated_Desc();
};
class TMessageMatchList : public TTypedList<TMessageMatch> {
public:
    TMessageMatch* GetMessageMatch(int index) const { return Get(index); }
    void SetMessageMatch(int index, TMessageMatch* item) { Put(index, item); }
};

// A notification of a match time to a player; named by a GUID fixed at creation.
class TMatchWarning : public TModelItem {
public:
    explicit TMatchWarning(TModelCollectionBase* collection = nullptr);

    void Save();
    void Delete();
    void SetMatch(TMatch* value);
    void SetPlayer(TPlayer* value);
    // No other warning of the player for the same match has a higher ID (true without a player).
    bool IsLastWarning() const;
    // The last warning of the player's list for the same match that was sent or confirmed; may be
    // this one; none without match or player.
    TMatchWarning* LastConfirmation() const;
    // "<draw> <round>: " and what the warning announces against the last announcement.
    QString ShortDescription() const;

    QString FDrawName;  // name of the match's draw when the warning was made
    TDateTime FPlayTime{};  // the play time to announce; 0 when the match had no time (the announcement is a cancellatio
    int FStatus{};  // status (below)
    TMatch* FMatch{};  // the match
    TPlayer* FPlayer{};  // the player to warn
    TDateTime FTimeStamp{};  // when the warning was made
    QString FGUID;  // globally unique identifier, fixed at creation (registry text form, 38 characters with brac
};
class TMatchWarnings : public TModelCollection<TMatchWarning> {
public:
    using TModelCollection::TModelCollection;
    // Ignoring letter case; none for the empty text.
    TMatchWarning* ItemByGUID(const QString& guid) const;
};
class TMatchWarningList : public TLockedList<TMatchWarning> {
public:
    TMatchWarning* GetMatchWarning(int index) const { return Get(index); }
    void SetMatchWarning(int index, TMatchWarning* item) { Put(index, item); }
    // Oldest time stamp first; stamps less than a millisecond apart keep their order.
    void Sort();
    // The finders sort the list first, so the last one found is the newest.
    TMatchWarning* LastConfirmation(const TMatch* match);  // status 100
    TMatchWarning* FindLastSent(const TMatch* match);      // status 9, 10 or 100
    TMatchWarning* FindMatchPlayTime(const TMatch* match); // announces the match's current time
    // For the players-not-warned view: by announced time (the last confirmed time when earlier),
    // then by match ID.
    void SortWarningTime();
};

// A mail template.
class TMailTemplate : public TModelItem {
public:
    explicit TMailTemplate(TModelCollectionBase* collection = nullptr);

    void Save();
    void Delete();

    QString FName;  // the template's name, as the user gave it
    QString FBody;  // the message body, as lines each ended by CR LF
};
class TMailTemplates : public TModelCollection<TMailTemplate> {
public:
    using TModelCollection::TModelCollection;
};

// A file attached to the tournament; its content is loaded on request.
class TTournamentFile : public TModelItem {
public:
    explicit TTournamentFile(TModelCollectionBase* collection = nullptr);
    ~TTournamentFile() override;

    void Save();
    void Delete();

    QString FFileName;  // the file's name; when the file is saved, the path from which the database layer reads the 
    TDateTime FFileDate{};  // the file's date
    int FFileType{};  // kind of file; kind 1 marks a file that belongs to the tournament's link with the national 
    int FFileSize{};  // size of the content in bytes
    int FTag{};  // a number for the owner of the file, stored with it
    std::unique_ptr<TMemoryStream> Stream;  // the content, once loaded; owned by the file
};
class TTournamentFiles : public TModelCollection<TTournamentFile> {
public:
    using TModelCollection::TModelCollection;
};
