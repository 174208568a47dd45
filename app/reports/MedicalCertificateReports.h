#pragma once
// The on-site medical certificate: the report command "Medical Certificate", which opens the print window
// to choose a player, and the launcher through which the player dialog previews its player's certificate.
void AttachMedicalCertificateReports();
