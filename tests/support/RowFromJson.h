#pragma once
// Builds a table row or settings record from a JSON object through its Serialize, the way the loaders
// do, failing the running test when the object does not read cleanly.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "engine/assets/Fields.h"
#include "engine/assets/JsonPath.h"
#include "engine/assets/LoadContext.h"

namespace testing_support {

template <class Row>
Row RowFromJson(const nlohmann::json& object) {
    eng::LoadContext context("test", "test");
    eng::JsonPath root;
    eng::Fields fields(object, context, root);
    Row row;
    row.Serialize(fields);
    EXPECT_FALSE(context.Failed()) << context.Error();
    return row;
}

}  // namespace testing_support
