#pragma once
// The pictures the players' windows show beside their rows, from the main window's image list, which the
// program hands over once it has loaded it. Without a list (tests, scripts) the rows have no picture.
#include <QIcon>

class TImageList;

// Indexes in the main window's image list.
constexpr int KImageClub = 50;
constexpr int KImageDistrict = 52;
constexpr int KImagePayment = 54;
constexpr int KImagePlayerMale = 172;
constexpr int KImagePlayerFemale = 173;

void SetPlayersImageList(const TImageList* images);
const TImageList* PlayersImageList();
// The picture of the index as an icon; a null icon without a list or picture.
QIcon PlayersImage(int index);
