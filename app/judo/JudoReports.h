#pragma once
// The judo prints of the Report menu: "Weigh List..." and "Weigh Cards..." (ReportWeighList,
// ReportWeighCards), each opening its selection dialog modally, and the judo pool form that "Round Robin Form"
// prints in a judo tournament (the launcher "Judo Round Robin Form", which the mat schedule uses too).
class TCommandHost;

void AttachJudoReports(TCommandHost& window);
