#pragma once
// The federation editions by number, as Edition() gives them.
enum TQVFEdition : int {
    qeProfessional = 1,
    qeJuniors = 2,
    qeRegional = 5,
    qeSeniors = 6,
    qeWheelchair = 7,
    qeBeach = 8
};
