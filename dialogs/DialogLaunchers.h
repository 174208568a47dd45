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
