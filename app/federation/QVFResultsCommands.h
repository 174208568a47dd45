#pragma once
// The main window's "Generate XML": the federation editions' results written as the juniors results file,
// for the organiser to send to the federation by other means.
class QWidget;

void AttachQVFResultsCommands(QWidget* owner);
