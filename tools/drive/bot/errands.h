#pragma once

#include <vector>

#include "drive/driver.h"
#include "rules/records.h"

// What a player does between fights. Each errand goes to its screen only when there is something to do there.
namespace velmora::bot {

/// What the errands of the town have done so far, for the diary.
struct Tally {
    int arenaFights = 0;
    int arenaWins = 0;
    int strengthened = 0;
    int refined = 0;
    int booksFed = 0;
    int purchases = 0;
    int claims = 0;
    int energySent = 0;
    int energyTaken = 0;
    int mailsRead = 0;
    int attachmentsTaken = 0;
    int packsBought = 0;
    int sweeps = 0;
};

void claimQuests(Driver& game);
/// Opens chests and gifts, cashes wallets and joins fragments.
void unpackWarehouse(Driver& game);
/// Answers whether there was something to drink.
bool drinkEnergyPotion(Driver& game);
/// The day's cheapest purchase, for its quest.
void exchangeGold(Driver& game);
/// With cards, for free, and with the diamonds that the game gave.
void recruit(Driver& game);
/// Fills every open position, with the best hero on the bench.
void fillSquad(Driver& game);
void wearEquipment(Driver& game);
/// Calls in heroes by their cards; then trains, equips and advances the squad, and raises its stars and skills.
void improveHeroes(Driver& game);

/// Strengthens the squad's worn pieces, the least strengthened first.
void strengthenEquipment(Driver& game, Tally& tally);
/// Refines one blue or better piece, and keeps the result when it adds more than it takes.
void refineEquipment(Driver& game, Tally& tally);
/// Puts free books into the first two book slots of each position.
void placeBooks(Driver& game);
/// Feeds the free books to the best placed one.
void feedBooks(Driver& game, Tally& tally);
/// A few fights against the weakest rival, while the day's fights last.
void fightInArena(Driver& game, Tally& tally);
/// Strengthen stones, with diamonds, when they run short.
void buyInMall(Driver& game, Tally& tally);
/// Takes every reward that the activity centre offers, when its dot is lit.
void claimActivities(Driver& game, Tally& tally);
/// Sends energy to each friend, and takes what they sent, within the day's limits.
void sendFriendEnergy(Driver& game, Tally& tally);
/// In the store, with real money, through the edition's pay screen.
void buySmallestPack(Driver& game, Tally& tally);
/// Reads each unread mail and takes its attachments. The mailbox's dot lights only at a sync while the home screen
/// shows, which a busy player rarely waits for, so the bot looks once a day.
void readMail(Driver& game, Tally& tally);

std::vector<HeroPtr> squadHeroes();

}  // namespace velmora::bot
