#include "paged_device.h"

#include <plmr_internal/ansi.h>

#include <QObject>

#include <cmath>

namespace plmr::drivers {

POINT pagePixels(const QPageSize& page, int resolution) {
    const QSizeF mm = page.size(QPageSize::Millimeter);
    return POINT{int(std::lround(mm.width() * resolution / 25.4)),
                 int(std::lround(mm.height() * resolution / 25.4))};
}

RECT paintRect(const QPageLayout& layout, int resolution) {
    const POINT page = pagePixels(layout.pageSize(), resolution);
    const QMargins margins = layout.marginsPixels(resolution);
    return RECT{margins.left(), margins.top(), page.x - margins.right(), page.y - margins.bottom()};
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
        return fail();
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_target)) {
        m_painter->end();
        return fail();
    }
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_pageEnded = false;
    // The document's beginning is written at once: a full disk shows here.
    if (!failure().isEmpty())
        return fail();
    return 1;
}

int PagedDevice::newFrame() {
    if (!m_painter)
        return SP_ERROR;
    // A page ended without anything drawn on it is still a page.
    if (m_pageEnded && !m_target->newPage())
        return fail();
    m_pageEnded = true;
    // The pages before this one have been written: a write that failed shows now.
    if (!failure().isEmpty())
        return fail();
    return 1;
}

int PagedDevice::endDoc() {
    if (!m_painter)
        return SP_ERROR;
    const bool ended = m_painter->end();
    release();
    if (!closeDocument(ended) || !ended)
        return fail();
    return 1;
}

int PagedDevice::abortDoc() {
    if (!m_painter)
        return SP_ERROR;
    abortDocument();
    m_painter->end();
    release();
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

int PagedDevice::fail() {
    if (m_painter && m_painter->isActive())
        m_painter->end();
    if (m_target || m_painter) {
        release();
        closeDocument(false);
    }
    QString text = failure();
    if (text.isEmpty())
        text = QObject::tr("The document could not be printed.");
    MessageBox(GetActiveWindow(), kernel::toAnsi(text).constData(),
               kernel::toAnsi(caption()).constData(), MB_OK | MB_ICONSTOP);
    return SP_ERROR;
}

void PagedDevice::release() {
    m_painter.reset();
    m_target = nullptr;
}

} // namespace plmr::drivers
