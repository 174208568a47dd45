#pragma once
// The names and signatures under which the main window registers this part's dialogs (platform/ui/Launchers.h),
// for the match and player dialogs and the views that open them on a record they made or selected.
#include <QString>

class QAbstractItemView;
class QWidget;
class TCodeViolation;
class TTournamentMessage;

// Edits the violation modally; true when the dialog closed with OK (the opener deletes a new violation
// otherwise).
using TViolationDialogLauncher = bool(QWidget* parent, TCodeViolation* violation);
inline const QString CodeViolationPropertiesLauncher = QStringLiteral("CodeViolationProperties");
inline const QString EntryOffencePropertiesLauncher = QStringLiteral("EntryOffenceProperties");
// Shows the message modally; with a list, its previous and next items can be stepped to.
using TMessageDialogLauncher = void(QWidget* parent, TTournamentMessage* message, QAbstractItemView* list);
inline const QString MessagePropertiesLauncher = QStringLiteral("MessageProperties");

// Enters the result of one match modally (the match dialog); true when it closed with OK. The caller lets
// the match decide itself against a bye first; a finished live-score match with the same ID (none: null)
// overwrites what the dialog loaded from the match.
class TMatch;
struct TLiveScoreResult;
using TMatchDialogLauncher = bool(QWidget* parent, TMatch* match, const TLiveScoreResult* liveScore);
inline const QString MatchPropertiesLauncher = QStringLiteral("MatchProperties");

// The players' dialogs the match dialog opens (registered by the main window with the players' part).
class TPayment;
using TPaymentDialogLauncher = bool(QWidget* parent, TPayment* payment);
inline const QString PaymentPropertiesLauncher = QStringLiteral("PaymentProperties");
inline const QString ReceiptLauncher = QStringLiteral("Receipt");
