#pragma once
// The weigh-in frame's maker, registered under WeighInFrameName() before the main window builds its views,
// so that the judo views place the frame on the page "tabWeighIn".
void RegisterWeighInFrame();
