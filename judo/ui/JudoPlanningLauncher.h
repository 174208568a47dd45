#pragma once
// The mat schedule frame's maker, registered under JudoPlanningFrameName() before the main window builds its
// views, so that the judo views place the frame on the page "tabJudoPlanning".
void RegisterJudoPlanningFrame();
