#pragma once

#include <optional>
#include <span>
#include <string>

#include "core/observer.h"
#include "data/ware_house_data.h"
#include "rules/api/book.h"
#include "rules/books.h"
#include "rules/squads.h"

namespace velmora {

/// Skill books: their values, their places on the squad positions, and their requests. Ids are owned ids.
class BookData : public Observer {
public:
    static constexpr auto GRID_CFG = kBookSlots;

    struct PlaceResult {
        bool isOK;
        Id id;
        int position;
        int location;
    };
    template <class Reply>
    struct Result {
        bool isOK;
        Reply result;
    };

    static constexpr Event<BookPlace> remove_squad_book{"remove_squad_book"};
    // These four are sent after a refusal too.
    static constexpr Event<PlaceResult> equip_book{"equip_book"};
    static constexpr Event<PlaceResult> takeoff_book{"takeoff_book"};
    static constexpr Event<Result<FeedBookRequest::Reply>> book_intensify{"book_intensify"};
    static constexpr Event<Result<ExchangeBookRequest::Reply>> book_exchange{"book_exchange"};

    /// What the book gives to the book that eats it.
    static Amount getExp(const PropInfoPtr& book);
    /// The experience that leads to that level.
    static Amount getBookExp(Id propId, int level);
    static HeroAttrRecord getBookAttrByLevel(Id propId, int level);
    static HeroAttrRecord getBookAttri(const PropInfo& book);
    static HeroAttrRecord getSquadBookAddVal(const SquadRecord& position);
    static int getBookQuality(int quality) { return std::clamp(quality, 1, kOrangeQuality); }
    static Amount getPurpleCurrency();
    static Amount getOrangeCurrency();

    static std::span<const BookSlot> getOpenedGrids();
    static Rows<PropConfig> getExchangeCfgDatas();
    const PropList& getUnEquipedBooks();
    void handleEquipedBooksInvalid() { _unEquipedBooks.reset(); }
    /// In the order of the shelf.
    static PropList getAllBooks();
    /// In the order of the picker of that slot.
    static PropList getUserBooks(int position, int slot);

    /// The position that holds the book; null when it is free.
    static SquadPtr isEquiped(Id id);
    /// Empty when the book is free or nobody stands there.
    static std::string getEquipedHeroName(const PropInfo& book, int type = kCampaignSquad);
    static const PropRecord* getSquadBook(int slot, const SquadRecord& position);
    static PropInfoPtr getSquadBook1(int slot, const SquadRecord& position);
    /// Whether another book of its kind, in another slot of the position, keeps the book out of that slot.
    static bool isEquipedSameQuality(int position, int slot, Id id);

    void addSquadEquip(const BookPlace& place);
    /// Empties the slot, and gives the book.
    PropInfoPtr removeSquadEquip(const BookPlace& place, bool sendMsg = true);
    /// Without event or recomputation.
    void removeSquadEquipByPropId(Id id);
    static void updateSquadBookAttr(int position, Id id, const BookProgress& fields);

    /// Whether a free book could go onto that position.
    bool hasRedNotice(const SquadRecord& position);
    bool hasBookRedNotice();

    // Requests. Each says whether it went out.
    bool requestEquip(Id id, int position, int slot);
    bool requestBookTakeoff(Id id);
    bool requestBookIntensify(Id id, const PropList& materials);
    bool requestBookExchange(Id propId);

private:
    void requestEquipCallback(const PlaceBookRequest& request, const PlaceBookRequest::Reply& reply);
    void requestBookIntensifyCallback(const FeedBookRequest& request, const FeedBookRequest::Reply& reply);

    std::optional<PropList> _unEquipedBooks;
};

/// Both sort in place.
struct BookDataSort {
    /// For the picker: books that fit the slot first.
    static PropList& sort1(PropList& books, int position, int slot);
    /// For the shelf: placed books first, then from the best down.
    static PropList& sort2(PropList& books);
};

}  // namespace velmora
