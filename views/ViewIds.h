#pragma once
// The views of the main window; the id of a view is also the tag of its navigation item and the key by
// which a view class is placed into the page host.
enum TViewId {
    viOverview = 1,
    viPlayers = 2,
    viRoster = 3,
    viDraws = 4,
    viMatches = 5,
    viNotes = 6,
    viMessages = 7,
    viOrderOfPlay = 8,
    viPrizeMoney = 9,
    viMatSchedule = 10,
    viWeighIn = 11,
};
