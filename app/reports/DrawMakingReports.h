#pragma once
// The report commands of draw making that open their own dialogs: "Check Players..." and
// "League Schedule...".
void AttachDrawMakingReports();
