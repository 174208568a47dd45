#pragma once
// The main window's commands that write the result workbooks for federations and rating bodies.
class QWidget;

void AttachResultExportCommands(QWidget* owner);
