/*
 * Keeps a list of records and a current page, and hands the callback a view of the records on each
 * page it turns to. Every move ends in turnTo, which ignores a turn to the page already current.
 * The span points into the controller's own list, so it must not be used after setDataProvider has
 * replaced the records.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <span>
#include <vector>

namespace velmora {

/// Divides records into pages of one size, counted from 0, and reports the records of each page that becomes current.
template <class Record>
class PageController {
public:
    using Callback = std::function<void(std::span<const Record>)>;

    // A page size below 1 becomes 1, as totalPage divides by it. The callback already runs during
    // construction.
    PageController(std::vector<Record> records, int pageSize, Callback changeCallback)
        : _pageSize(std::max(1, pageSize)), _changeCallback(std::move(changeCallback)) {
        setDataProvider(std::move(records));
    }

    /// Reports the first page, even of no records.
    void setDataProvider(std::vector<Record> records) {
        _records = std::move(records);
        // No page has this index, so turnTo(0) reports even when page 0 was current before.
        _currentPageIndex = -1;
        first();
    }

    void first() { turnTo(0); }
    void last() { turnTo(totalPage() - 1); }
    void pre() {
        if (hasPre()) turnTo(_currentPageIndex - 1);
    }
    void next() {
        if (hasNext()) turnTo(_currentPageIndex + 1);
    }
    bool hasPre() const { return _currentPageIndex > 0; }
    bool hasNext() const { return !_records.empty() && _currentPageIndex < totalPage() - 1; }

private:
    int count() const { return static_cast<int>(_records.size()); }
    int totalPage() const { return (count() + _pageSize - 1) / _pageSize; }

    void turnTo(int page) {
        if (page == _currentPageIndex) return;
        _currentPageIndex = page;
        // With 23 records in pages of 10, page 2 starts at 20 and gets 3 records. For an empty
        // list last asks for page -1, and the clamp turns that into an empty span at 0.
        const int start = std::max(0, page * _pageSize);
        if (_changeCallback) _changeCallback(std::span(_records).subspan(start, std::min(_pageSize, count() - start)));
    }

    int _pageSize;
    Callback _changeCallback;
    std::vector<Record> _records;
    int _currentPageIndex = -1;
};

}  // namespace velmora
