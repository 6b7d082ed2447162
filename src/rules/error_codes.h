#pragma once

namespace velmora {

/// The `ret` of a refused request. Each has the text "Error_" and its number in content/texts/errors.json.
enum class ErrorCode {
    // The request itself.
    serverFault = 1000,
    badSignature = 1001,
    unknownPath = 1002,
    badRequest = 1003,
    requestTooLarge = 1004,
    staleRequest = 1005,

    // Signing in and naming.
    sessionEnded = 2009,
    signInRefused = 2010,
    tooManyNewPlayers = 2011,
    nameEmpty = 2016,
    nameTooLong = 2017,
    nameInvalid = 2018,
    nameTaken = 2019,
    alreadyNamed = 2020,

    // Prices and limits.
    notEnoughGold = 3001,
    notEnoughDiamonds = 3002,
    notEnoughEnergy = 3003,
    notEnoughCoins = 3004,
    notEnoughItems = 3005,
    levelTooLow = 3006,
    vipTooLow = 3007,
    dailyLimit = 3008,
    alreadyClaimed = 3009,
    notEarned = 3010,
    atMaximum = 3011,
    energyFull = 3012,
    noSuchPlayer = 3013,

    // The sign-in of an edition's SDK.
    sdkLoginExpired = 4002,
    /// A payment that its service has not reported, or not yet.
    orderNotArrived = 4010,

    // Heroes.
    noSuchHero = 5001,
    heroOwned = 5002,
    heroLevelTooLow = 5003,
    heroAtPlayerLevel = 5004,
    noSkillPoints = 5005,
    skillLocked = 5006,
    skillUnlocked = 5007,
    slotFilled = 5008,
    slotsEmpty = 5009,

    // Items and equipment.
    noSuchItem = 6001,
    wrongItem = 6002,
    itemWorn = 6003,
    itemNotWorn = 6004,
    sameBookKind = 6005,
    nothingToKeep = 6006,
    sameStrengthenLevel = 6007,

    // The arena and the dungeon.
    noFightsLeft = 7001,
    fightTooSoon = 7002,
    cellOutOfReach = 7003,
    cellFinished = 7004,
    noSkipsLeft = 7005,
    slotSoldOut = 7006,
    noSuchSlot = 7007,
    noSuchFightLog = 7008,

    // The campaign.
    stageLocked = 8001,
    stageCleared = 8002,
    noSuchFight = 8003,
    needsThreeStars = 8004,
    triesLeft = 8005,
    closedToday = 8006,
    scoreBattleClosed = 8007,

    // The explore game.
    noSuchDrevok = 9101,
    noBullets = 9102,

    // The mall, the gifts and the supply exchange.
    notForSale = 9501,
    soldOut = 9502,
    alreadyBought = 9503,
    noSuchRecipe = 9504,

    // Friends.
    noSuchFriend = 9601,
    alreadyFriends = 9602,
    requestPending = 9603,
    ownId = 9604,
    friendListFull = 9605,
    noSuchRequest = 9606,
    energySentToday = 9607,
    giftsSentUp = 9608,
    noGiftWaiting = 9609,
    giftsReceivedUp = 9610,
    energyCeiling = 9611,
    friendTooNew = 9612,

    // Mail.
    noSuchMail = 9701,
    mailEmpty = 9702,
    mailTooLong = 9703,
    mailUnprintable = 9704,
    mailToSelf = 9705,
    tooManyIds = 9706,

    // The timed activities.
    activityClosed = 9801,
    noSuchTier = 9802,
    fundNotBought = 9803,
    notTheNextDraw = 9804,
    wheelEmpty = 9805,
    priceChanged = 9806,
    boardNotFinal = 9807,
};

}  // namespace velmora
