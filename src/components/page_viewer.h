#pragma once

#include <functional>
#include <optional>

#include "host/scene/node.h"

namespace velmora {

struct PageViewerParam {
    /// The container's width when not given.
    std::optional<float> cellWidth;
    float hGap = 5;
    int totalPage = 0;
    std::function<Ref<Node>(int page)> getPageViewCallback;
    /// Is handed each page that has left, once and already detached.
    std::function<void(const Ref<Node>& page)> removePageViewCallback;
};

/// Slides between numbered pages, from 1: a later one comes from the right. The container should clip.
class PageViewer {
public:
    PageViewer(Node& container, PageViewerParam param) : _container(container), _param(std::move(param)) {}
    PageViewer(const PageViewer&) = delete;
    PageViewer& operator=(const PageViewer&) = delete;

    void setTotalPage(int count) { _param.totalPage = count; }
    /// 0 before the first `pageAt`.
    int getCurrentPageIndex() const { return _index; }
    /// Null before the first `pageAt`.
    Node* currentPage() const { return _current.get(); }
    void pageAt(int page);
    /// Hands every page back at once.
    void destroy();

private:
    void removePageView(Handle<>& slot);

    Handle<> _container;
    PageViewerParam _param;
    int _index = 0;
    Handle<> _current;
    Handle<> _leaving;
    Lifetime _alive;
};

}  // namespace velmora
