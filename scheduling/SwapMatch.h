#pragma once
// Carrying out a swap candidate of the planning engine; the swap dialog calls it on OK.
class TMatch;
class TSwapMatch;

// The planned match takes the other match's current time and the other match the candidate's new
// time. Both lose their court and location (the courts are chosen again at the new times), get a new
// running order and are saved; their round-robin twins follow with the same time.
void ExecuteSwap(TMatch* match, const TSwapMatch* swapMatch);
