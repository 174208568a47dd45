#pragma once
// The per-player fees dialogs of the federation editions, registered by name for the players view and the
// roster (double click on a player's flags or validation cell), and for the prize money dialog:
//   "PlayerQVFFlags"         void(QWidget* owner, TPlayer*)  the professional fees and fines dialog
//   "PlayerQVFSeniorsFlags"  void(QWidget* owner, TPlayer*)  the seniors fees dialog
//   "PlayerQVFJuniorsFlags"  void(QWidget* owner, TPlayer*)  the juniors fees dialog
// Each runs modally on the player and stores him on OK; without a player nothing opens.
void RegisterFederationFlagsLaunchers();
