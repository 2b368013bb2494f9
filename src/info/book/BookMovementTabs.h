#pragma once

// What happened to the copies of the book window's record outside circulation: disposals,
// transfers between locations, copies not yet on the shelf, and logistics batches.

class frmBookInfo;

namespace info::book {

// Disposal log entries by location, disposal type and batch state.
void subShowOperateInfo(frmBookInfo &window);
// Transfers by date and batch, from the entry's location to its batch's.
void subShowAdjustInfo(frmBookInfo &window);
// Copies still in acceptance or collection processing.
void subShowArriInfo(frmBookInfo &window);
// Logistics entries per copy, the latest sent first.
void subShowTransport(frmBookInfo &window);

} // namespace info::book
