#pragma once
// How the prize money dialogs hand their receipt on: shown in the preview window or sent to the printer.
// Tests replace the step to read the prepared report instead.
#include <functional>

class TPlayer;
class TqrPrizeMoneyReceipt;

using TPrizeMoneyReceiptOutput = std::function<void(TqrPrizeMoneyReceipt& report, bool preview)>;
// The preview window for preview, else the printer the program uses.
void ShowOrPrintPrizeMoneyReceipt(TqrPrizeMoneyReceipt& report, bool preview);
// Builds the player's receipt on the program's printer and paper and hands it to output.
void PrintPrizeMoneyReceipt(TPlayer* player, bool preview, const TPrizeMoneyReceiptOutput& output);
