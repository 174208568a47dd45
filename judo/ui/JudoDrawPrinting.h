#pragma once
// Printing a judo category's draws, from the mat schedule's "Print Draw" and "Preview Draw" and from the draw
// dialog's "Print Draws": each pool on the judo pool form, every other draw in sections as the draws page
// prints it. Printing goes to the current printer, which writes a PDF file where the machine has no printer.
class QWidget;
class TEvent;

// Prints, or previews, every draw of the category; a draw that cannot be printed is named in a message.
void PrintJudoEventDraws(TEvent* event, bool preview, QWidget* owner);
