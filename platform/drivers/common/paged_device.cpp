#include "paged_device.h"

#include <cmath>

namespace plmr::drivers {

POINT pagePixels(const QPageSize& page, int resolution) {
    const QSizeF mm = page.size(QPageSize::Millimeter);
    return POINT{int(std::lround(mm.width() * resolution / 25.4)),
                 int(std::lround(mm.height() * resolution / 25.4))};
}

void PagedDevice::finishOpenDocument() {
    if (m_painter)
        endDoc();
}

int PagedDevice::startDoc(const std::string& documentName) {
    if (m_painter)
        return SP_ERROR; // one document at a time
    m_target = openDocument(documentName);
    if (!m_target)
        return SP_ERROR;
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_target)) {
        m_painter.reset();
        m_target = nullptr;
        closeDocument(false);
        return SP_ERROR;
    }
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_pageEnded = false;
    return 1;
}

int PagedDevice::newFrame() {
    if (!m_painter)
        return SP_ERROR;
    // A page ended without anything drawn on it is still a page.
    if (m_pageEnded && !m_target->newPage())
        return SP_ERROR;
    m_pageEnded = true;
    return 1;
}

int PagedDevice::endDoc() {
    if (!m_painter)
        return SP_ERROR;
    const bool ended = m_painter->end();
    m_painter.reset();
    m_target = nullptr;
    closeDocument(ended);
    return ended ? 1 : SP_ERROR;
}

int PagedDevice::abortDoc() {
    if (!m_painter)
        return SP_ERROR;
    abortDocument();
    m_painter->end();
    m_painter.reset();
    m_target = nullptr;
    closeDocument(false);
    return 1;
}

QPainter* PagedDevice::painter() {
    if (!m_painter)
        return nullptr;
    if (m_pageEnded) {
        m_target->newPage();
        m_pageEnded = false;
    }
    return m_painter.get();
}

} // namespace plmr::drivers
