// RootMessageViewVC: the chat table's rows, their time labels and cells.
#include "chat/MessageTimeText.h"
#include "chat/RootMessageViewVC.h"
#include "chat/TxtMessageCell.h"
#include "chat/YinCell.h"
#include "kit/TableView.h"

namespace {

template <class Model> std::shared_ptr<Model> modelOf(const std::shared_ptr<Message>& message) {
    auto model = std::make_shared<Model>();
    model->setMessage(message);
    return model;
}

} // namespace

void RootMessageViewVC::reloadChat() {
    assignTimeLabels();
    m_chatView->reloadData();
}

void RootMessageViewVC::assignTimeLabels() {
    const std::int64_t now = MessageTimeText::nowInWholeSeconds();
    for (std::size_t row = 0; row < _messageDatas.size(); ++row) {
        Message& message = *_messageDatas[row];
        const bool shows = row == 0 || message.sendTime - _messageDatas[row - 1]->sendTime > kTimeLabelGap;
        message.showTime =
            shows ? std::optional(MessageTimeText::describe(message.sendTime, now)) : std::nullopt;
    }
}

int RootMessageViewVC::numberOfRows(kit::TableView&, int) {
    return static_cast<int>(_messageDatas.size());
}

std::shared_ptr<kit::TableViewCell> RootMessageViewVC::cellForRow(kit::TableView& table,
                                                                  const kit::IndexPath& indexPath) {
    const auto& message = _messageDatas.at(static_cast<std::size_t>(indexPath.row));
    if (message->isText()) {
        auto cell = std::dynamic_pointer_cast<TxtMessageCell>(
            table.dequeueReusableCell(TxtMessageCell::kReuseIdentifier));
        if (!cell)
            cell = std::make_shared<TxtMessageCell>();
        cell->setCellFrame(modelOf<TxtCellFrameModel>(message));
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<YinCell>(table.dequeueReusableCell(YinCell::kReuseIdentifier));
    if (!cell)
        cell = std::make_shared<YinCell>();
    cell->setCellFrame(modelOf<YinCellFrameModel>(message));
    return cell;
}

std::optional<double> RootMessageViewVC::heightForRow(kit::TableView&, const kit::IndexPath& indexPath) {
    const auto& message = _messageDatas.at(static_cast<std::size_t>(indexPath.row));
    if (message->isText())
        return modelOf<TxtCellFrameModel>(message)->cellHeght();
    return modelOf<YinCellFrameModel>(message)->cellHeght();
}
