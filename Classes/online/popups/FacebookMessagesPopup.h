#pragma once

#include <vector>

#include "Classes/foundation/widgets/BasePopUp.h"
#include "Classes/online/Records.h"
#include "engine/ui/TableView.h"

// The inbox of requests from friends. The player ticks some and accepts them: they are deleted on the social network,
// and what a friend has asked for is sent back. What a friend has sent grants nothing. No screen opens it.
class FacebookMessagesPopup : public BasePopUp, public engine::TableDataSource {
public:
    // The object id of the request that invites the player to log in.
    static constexpr const char* kWelcomeObjectId = "1";

    using BasePopUp::Create;
    static engine::Ref<FacebookMessagesPopup> Create(engine::Node* parent, const Callback& onClose, Callback onAccept);

    // Takes what `ZivarevEvorir::fbGetRequests` delivers. Requests that the inbox cannot show are deleted at once.
    void PopulatePopup(const std::vector<fbSRequest>& requests);

    engine::Size cellSizeForTable(engine::TableView* table) override;
    int numberOfCellsInTableView(engine::TableView* table) override;
    engine::Ref<engine::TableCell> tableCellAtIndex(engine::TableView* table, int index) override;

private:
    struct Entry {
        fbSRequest request;
        bool ticked = false;
    };

    void Build();
    void TickNotifiedRequests(const std::string& recipientId);
    void selectAllEventListenerCheckBox(bool selected);
    void selectOneEventListenerCheckBox(int index, bool selected);
    void AcceptButton();
    void HandleAccept();

    engine::Ref<engine::TableView> m_table;
    engine::Ref<engine::Widget> m_rowTemplate;
    Callback m_onAccept;
    std::vector<Entry> m_entries;
};
