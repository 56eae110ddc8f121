// RootMessageViewVC: the chat table's rows, their time labels and cells.
#include "chat/MessageTimeText.h"
#include "chat/RootMessageViewVC.h"
#include "chat/TxtMessageCell.h"
#include "chat/YinCell.h"
#include "kit/TableView.h"

// Labels must be assigned before reloadData, because rowModel re-measures a row when its label
// differs from the one it was measured with.
void RootMessageViewVC::reloadChat() {
    assignTimeLabels();
    m_chatView->reloadData();
}

// All labels are described against one `now`, so a reload never mixes two moments.
void RootMessageViewVC::assignTimeLabels() {
    const std::int64_t now = MessageTimeText::nowInWholeSeconds();
    for (std::size_t row = 0; row < _messageDatas.size(); ++row) {
        Message& message = *_messageDatas[row];
        // The first row always has a label. A later row has one only when it is later than the row
        // above by kTimeLabelGap, so prepending a page can change the label of the row that used
        // to be first.
        const bool shows = row == 0 || MessageTimeText::isLaterBy(
                                           message.sendTime, _messageDatas[row - 1]->sendTime, kTimeLabelGap);
        message.showTime =
            shows ? std::optional(MessageTimeText::describe(message.sendTime, now)) : std::nullopt;
    }
}

int RootMessageViewVC::numberOfRows(kit::TableView&, int) {
    return static_cast<int>(_messageDatas.size());
}

// The cache is keyed by the Message's address, and the model is rebuilt as text or voice layout
// when missing or stale. Height and cell then share one measurement.
std::shared_ptr<ChatCellFrameModel> RootMessageViewVC::rowModel(const std::shared_ptr<Message>& message) {
    // Every reload asks for every row: only a row that is new or whose time label changed is measured.
    RowModel& known = m_rowModels[message.get()];
    // Equality on the optional text covers both a label appearing or vanishing and its wording
    // changing.
    if (!known.model || known.showTime != message->showTime) {
        known.showTime = message->showTime;
        known.model = message->isText()
                          ? std::shared_ptr<ChatCellFrameModel>(std::make_shared<TxtCellFrameModel>())
                          : std::make_shared<YinCellFrameModel>();
        known.model->setMessage(message);
    }
    return known.model;
}

// A recycled cell is used when the table has one of the matching kind; otherwise a new one is
// made.
std::shared_ptr<kit::TableViewCell> RootMessageViewVC::cellForRow(kit::TableView& table,
                                                                  const kit::IndexPath& indexPath) {
    const auto& message = _messageDatas.at(static_cast<std::size_t>(indexPath.row));
    const auto model = rowModel(message);
    if (message->isText()) {
        auto cell = std::dynamic_pointer_cast<TxtMessageCell>(
            table.dequeueReusableCell(TxtMessageCell::kReuseIdentifier));
        if (!cell)
            cell = std::make_shared<TxtMessageCell>();
        cell->setCellFrame(std::static_pointer_cast<TxtCellFrameModel>(model));
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<YinCell>(table.dequeueReusableCell(YinCell::kReuseIdentifier));
    if (!cell)
        cell = std::make_shared<YinCell>();
    cell->setCellFrame(std::static_pointer_cast<YinCellFrameModel>(model));
    return cell;
}

// Asks the same cached model as cellForRow, so a row is measured once per label.
std::optional<double> RootMessageViewVC::heightForRow(kit::TableView&, const kit::IndexPath& indexPath) {
    return rowModel(_messageDatas.at(static_cast<std::size_t>(indexPath.row)))->cellHeght();
}
