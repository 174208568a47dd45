#pragma once
// The pictures that stand for the countries' flags in the draw views. The program has no flag pictures of
// its own, so each country's picture is a small badge with its code, as the match lists and the court
// planner draw it; a draw view finds it at the country's image index.

class QPixmap;
class QString;
class TCountries;
class TImageList;

// A badge of the size given with up to three letters of the code centred in it.
QPixmap FlagBadgePicture(const QString& code, int width, int height);

// The list the window hands to every draw view: it lives as long as the program, so a view that outlives
// the window draws from it safely. Empty until a tournament fills it.
TImageList& CountryFlagPictures();

// Puts each country's badge at its image index; indexes no country uses hold a blank picture.
void FillCountryFlagPictures(TImageList& pictures, const TCountries& countries);
