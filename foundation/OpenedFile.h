#pragma once
// What the main window learnt of the tournament file it opened.

// The file's "Version" setting as read when the file was opened, before any structure upgrade; 0
// until a file is opened. The draw loader renumbers the rounds of files from before round numbers
// were kept reliably.
extern int OpenedFileVersion;
