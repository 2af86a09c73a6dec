/*
 * Declares a popup that serves as the data source of its own table.
 */
#pragma once

#include <vector>

#include "Classes/foundation/widgets/BasePopUp.h"
#include "Classes/online/Records.h"
#include "engine/ui/TableView.h"

// The pictures of the friends who stand at one level of the map.
class LevelFriendsPopup : public BasePopUp, public engine::TableDataSource {
public:
    using BasePopUp::Create;
    // Null when the base popup cannot be created.
    static engine::Ref<LevelFriendsPopup> Create(engine::Node* parent, const Callback& onClose);

    // Replaces the friends shown before, so it can be called again for another level.
    void PopulatePopup(int level, const std::vector<buSFriendsLevels>& friends);

    engine::Size cellSizeForTable(engine::TableView* table) override;
    int numberOfCellsInTableView(engine::TableView* table) override;
    // The index must be below the number of friends last given to `PopulatePopup`.
    engine::Ref<engine::TableCell> tableCellAtIndex(engine::TableView* table, int index) override;

private:
    engine::Ref<engine::TableView> m_table;
    engine::Ref<engine::Widget> m_cellTemplate;
    std::vector<buSFriendsLevels> m_friends;
};
