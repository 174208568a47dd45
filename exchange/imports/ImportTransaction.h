#pragma once
// How every import writes: all of it or nothing. The writes run in one model transaction whose commit is one
// database transaction (the batches of the commit and the rows saved at once nest in it as savepoints). When
// anything fails, nothing reaches the file: the database transaction is rolled back, the tournament is read
// again from the file (the model held what never reached it), and the user is told what failed.
#include <QString>
#include <exception>
#include <functional>

// The main window's reload of the open file (views and menus follow it), opened by name; without it the
// model alone is read again.
using TReloadTournamentLauncher = void();
inline constexpr const char* ReloadTournamentLauncherName = "ReloadTournament";

// writes makes and saves the records; completeRows runs after the model's commit, inside the same database
// transaction, for records whose batch writes only some of their columns (they are saved again one by one).
// True when everything reached the file. Inside an open transaction it nests: a failure rolls its own part
// back and raises to the caller.
bool RunImportTransaction(const std::function<void()>& writes, const std::function<void()>& completeRows = {});

// Whether the last commit of the model stored every queued save and delete (a batch that rolled back leaves
// its queue filled). Imports that commit row by row inside their transaction check each row with it.
bool ImportQueuesEmpty();

// Reads the open tournament again from its file after a write the file refused (the model holds what never
// reached it): through the main window's reload when there is one, so that its views follow.
void ReloadTournamentFromFile();

// The text of a failure to tell the user.
QString WhatFailed(const std::exception_ptr& error);
