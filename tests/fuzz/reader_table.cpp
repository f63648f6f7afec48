/*
 * Builds the table that drives the reader fuzz test: a name, a sample reply as JSON text and a
 * type-erased reader for each line. The samples are put together from the inside out, small
 * records first, then the records that nest them either as plain objects or, through asText, as
 * JSON text inside a string. The readers are wrapped by reads or readsText, so a call both reads
 * the value and writes the resulting record back where it can be written. The table is built on
 * the first call of readerTable and shared from then on, so its iterators stay usable for the
 * whole run.
 */
#include "reader_table.h"

#include "core/hub/hub_error.h"
#include "core/hub/hub_message.h"
#include "core/models/api_result.h"
#include "core/models/api_return_string.h"
#include "core/models/base_result.h"
#include "core/models/date_model.h"
#include "core/models/dropdown_item_model.h"
#include "core/models/em_image_model.h"
#include "core/models/non_ruk_tracking_model.h"
#include "core/models/product_production_code_model.h"
#include "core/models/product_scan_option_model.h"
#include "core/models/ruk_carcass_model.h"
#include "core/presence/device_presence_model.h"
#include "core/session/user_info_model.h"
#include "core/session/user_profile_access_model.h"
#include "core/settings/device_settings_model.h"
#include "features/auth/model/mobile_user_model.h"
#include "features/equipment_maintenance/model/em_electrical_specs_model.h"
#include "features/equipment_maintenance/model/em_equipment_model.h"
#include "features/equipment_maintenance/model/em_location_model.h"
#include "features/equipment_maintenance/model/em_mechanical_specs_model.h"
#include "features/equipment_maintenance/model/em_pm_schedule_model.h"
#include "features/equipment_maintenance/model/em_pm_section_model.h"
#include "features/equipment_maintenance/model/em_room_model.h"
#include "features/equipment_maintenance/model/em_work_order_model.h"
#include "features/equipment_maintenance/providers/em_equipment_paginated_state.h"
#include "features/holiday/model/holiday_model.h"
#include "features/manage_clients/model/client_address_model.h"
#include "features/manage_clients/model/client_contact_model.h"
#include "features/manage_clients/model/client_model.h"
#include "features/order_fulfillment/model/b_r_cooler_model.h"
#include "features/order_fulfillment/model/week_summary_calendar_totals_model.h"
#include "features/orders/model/r_u_k_build_product_order.h"
#include "features/orders/model/r_u_k_order_session_model.h"
#include "features/orders/model/r_u_k_product_view_session.h"
#include "features/orders/model/r_u_k_store_product_model.h"
#include "features/orders/model/ruk_order_contact_person_information.h"
#include "features/orders/model/ruk_order_customer_addresscontact_information.h"
#include "features/orders/model/ruk_order_customer_information.h"
#include "features/orders/model/ruk_order_model.h"
#include "features/store_orders/model/r_u_k_order_item_detail_model.h"

namespace qv::fuzz {

// Works in two passes: the inner pair parses the text and writes it without spare spacing, the
// outer pair wraps that text as a JSON string and writes it again, which adds the quotes and
// escapes. So {"id": 12} becomes "{\"id\":12}", quotes included, ready to stand after a colon in a
// sample. Because the input is parsed first, a sample with a typing error throws here while the
// table is built, and not later as a puzzling reader failure.
std::string asText(const std::string& jsonText) {
    return json::writeCompact(ordered_json(json::writeCompact(json::parse(jsonText))));
}

namespace {

// Goes into a table line as its ownError, for the two hub readers, whose refusals are HubError and
// not JsonReadError. The cast is made on the pointer because that form gives null for another
// type, where a cast on the reference would throw. Those lines pass {} for the list reader before
// it, since the entry's members are filled by position.
bool isHubError(const std::exception& e) {
    return dynamic_cast<const HubError*>(&e) != nullptr;
}

// A reader of a whole text (its own parse names no key, as the envelope's does not): a value that
// is no text is handed over as its JSON text.
template <typename FromText> Read readsText(FromText fromText) {
    // The lambda holds fromText by value because the returned Read lives in the table long after
    // this call has ended. A string value is handed over as its content and anything else as its
    // compact JSON, so the object {"a":1} and the string "{\"a\":1}" reach the reader as the same
    // text, and a null arrives as the four letters null. Passing the lambda through reads adds the
    // writing back.
    return reads([fromText](const ordered_json& value) {
        return fromText(
            QString::fromStdString(value.is_string() ? value.get<std::string>() : json::writeCompact(value)));
    });
}

// The order of the locals matters: a sample is concatenated into its parents at once, so it must
// be complete before the first of them is defined. Editing a small sample therefore changes the
// larger ones that contain it, and every line of the table built on those.
std::vector<ReaderEntry> buildTable() {
    // Samples that others nest, as objects or as text.
    const std::string base = R"({"Status":1,"Code":"OK","Message":"Saved"})";
    // Flags stand here as the numbers 1 and 0, while other samples use true and false, so both
    // spellings pass through the readers. The object is nested unescaped in the view session, in
    // the store product and in the order item's ScanOptionList, and it has a table line of its own
    // as well.
    const std::string scanOption =
        R"({"ID":5,"ProductID":77,"OptionUnitID":3,"OptionUnitName":"Case","OptionUnitSymbol":"cs",)"
        R"("Name":"Case of 12",)"
        R"("Description":"Twelve","Quantity":12.0,"isAvailableForCustomer":1,"PerQTYUnitID":1,)"
        R"("PerQTYUnitName":"Pieces",)"
        R"("PerQTYUnitSymbol":"pc","isPrePacked":0,"PrePackedQty":1.5,"PrePackedUnitID":2,)"
        R"("PrePackedUnitName":"Pounds",)"
        R"("PrePackedUnitSymbol":"lb","PrePackedMeasurementType":1,"CreatedDate":"2024-01-02T03:04:05.000",)"
        R"("CreatedBy":"ana"})";
    // The month, day and batch number are text, which keeps the leading zeros of "04" and "03".
    // The sample is nested as a plain object in the build below.
    const std::string productionCode = R"({"month":"04","day":"03","productCode":"BF","batchNumber":"12"})";
    // Some of the texts are empty on purpose of coverage: a key that is there with an empty value
    // is another case than a key that is missing, which the mutations take care of.
    const std::string nonRukTracking =
        R"({"selectionType":0,"productionDateType":1,"dateDescription":"","selectedDate":"2025-04-01",)"
        R"("serialLotNumber":""})";
    // Nested in the build as a plain object, and read alone through fromMap in its own line. The
    // empty customNumber next to a filled serialNumber gives the reader both kinds of text in one
    // record.
    const std::string carcass =
        R"({"carcassType":"Beef","slaughterDate":"2025-03-30","serialNumber":"S1","weightInLbs":410.5,)"
        R"("customNumber":"",)"
        R"("carcassNumber":"C7","capturedWeight":205.2,"brCoolerId":9,"sourcePartCode":"SDE",)"
        R"("selectedPartCode":"FRN"})";
    // Used for both lists of the scan-in settings. Its inventoryID is 2, the same as
    // scaninFromDefaultID and scaninToDefaultID there, so the defaults point at a location that is
    // in the list; change the three together.
    const std::string location = R"({"inventoryID":2,"name":"Cooler","isEnabled":true,"isDefault":false})";
    // Carries the day twice, as the numbers 2025, 4 and 3 and as FullDate, and the two agree. The
    // order nests it as a row of cartAllowedShipDates.
    const std::string date =
        R"({"Year":2025,"Month":4,"Day":3,"FullDate":"2025-04-03T00:00:00.000","Title":"Thu",)"
        R"("Description":"Open"})";
    // Here isDefault is the number 1, while the contact below has true. The client sample also
    // nests the two differently: the addresses as a list written into a string, the contacts as a
    // plain list. One reply thus covers both forms of a flag and both forms of a list.
    const std::string clientAddress =
        R"({"id":5,"clientId":2,"addressLabelTypeId":1,"address1":"1 Main St","address2":"","city":"Town",)"
        R"("state":"ST",)"
        R"("country":"CA","zipCode":"A1A","isDefault":1})";
    const std::string clientContact =
        R"({"id":6,"clientId":2,"firstName":"Cy","lastName":"Dee","mobileNumber":"555",)"
        R"("emailAddress":"c@d.e","isDefault":true})";
    // The three nested records are plain objects at this level. The store product then takes the
    // whole build as a list inside a string, so from there on the quotes of all four records are
    // escaped together.
    const std::string build =
        R"({"uuid":"b-1","id":1,"orderId":10,"orderProductId":100,"unitQuantity":2.0,"unitId":1,)"
        R"("price":5.25,"perUnitQty":1.0,"perUnitQtyUnitId":1,"weightInLbs":4.4,"weightInKgs":2.0,)"
        R"("boxNumber":1,"palletNumber":1,"buildItemProductionCode":)" +
        productionCode + R"(,"buildItemNonRUKTracking":)" + nonRukTracking + R"(,"buildItemCarcass":)" +
        carcass + "}";
    // StockQty is the number 10.0 and StockQTY_Cooler the text "10", so the sample holds a
    // quantity in either form. The order item nests this record as text, while its own table line
    // reads it as an object.
    const std::string inventory =
        R"({"ID":8,"Code":"BF-1","Name":"Brisket","CategoryID":2,"RUKUnitID":1,"PerUnitCost":3.5,)"
        R"("StockQty":10.0,)"
        R"("CreatedDate":"2024-01-01T00:00:00","Is_inCooler":1,"StockQTY_Cooler":"10",)"
        R"("IsProcessedProduct":0,"ProductionCode":"P1"})";
    // In a raw string literal the backslashes stay as they are, so the \" in dataJson is JSON's
    // own escape: once parsed, the value is the text {"a":1} and not an object. The ID of the
    // creator is text too, unlike the other IDs of this record.
    const std::string session =
        R"({"id":1,"ReferenceNumber":"R-1","orderID":10,"sessionTypeID":1,"orderStatus":2,)"
        R"("remarks":"","createdByID":"4","createdDate":"2025-04-01T09:00:00.000",)"
        R"("dataJson":"{\"a\":1}","createdByName":"Ana"})";
    // Read in two forms: as an object by its own line, and as a string by the AsText line, which
    // goes through readsText. The order nests it in the second form, with the scan option still a
    // plain object inside that text.
    const std::string viewSession =
        R"({"hasScanOption":true,"selectedScanOptionID":5,"selectedScanOption":)" + scanOption +
        R"(,"enteredQuantity":2.0})";
    // The order takes it as a one-row list written into a string, in contrast to the addresses,
    // which it takes as a plain list.
    const std::string contactPerson =
        R"({"firstName":"Di","lastName":"Eve","mobileNumber":"555","emailAddress":"d@e.f"})";
    // The company flag is a number and the two personal names are empty, so the customer is
    // identified by companyName alone. The order nests this object as text.
    const std::string customer = R"({"isCompany":1,"companyName":"Acme","firstName":"","lastName":""})";
    const std::string orderAddress =
        R"({"addressTypeID":1,"address1":"1 Main","address2":"","city":"Town","state":"ST","country":"CA",)"
        R"("zipCode":"A1A",)"
        R"("mobileNumber":"555","emailAddress":"a@b.c"})";
    // Mixes the two ways of nesting: selectedScanOption is a plain object, productOrderBuild a
    // string that holds a list of one build. The brackets are added before asText is called,
    // because the list as a whole is what becomes text; adding them afterwards would give a list
    // of strings.
    const std::string product =
        R"({"id":100,"name":"Brisket","inventoryTypeID":1,"inventoryTypeName":"Meat","inventoryTypeSeq":1,)"
        R"("categoryID":2,)"
        R"("categoryName":"Beef","categorySequence":1,"productTypeID":3,"productCode":"BF-1",)"
        R"("productRUKUnitID":1,)"
        R"("productRUKUnitName":"Pieces","productRUKUnitSymbol":"pc","animalCategory":"Beef",)"
        R"("isEnabled":true,)"
        R"("created_Date":"2025-01-01T00:00:00","created_By":"ana","sequence":1,"recordNumber":1,)"
        R"("prodImageThumbURL":"",)"
        R"("hasScanOption":true,"selectedScanOptionID":5,"selectedScanOption":)" +
        scanOption + R"(,"enteredQuantity":2.0,"productOrderBuild":)" + asText("[" + build + "]") +
        R"(,"orderUUID":"o-1","isProcessedProduct":0,"isProcessedAnimalCategory":"","production_code":"P1",)"
        R"("nearestAvailableShipDate":"","nextAvailableShipDate":"","stockQty":10})";
    // The deepest sample, with nested records in each form: customerInfo, contactPersonsList and
    // orderViewSession are strings holding JSON, while the addresses, ship dates, products and
    // sessions are plain lists. Since a product goes in as an object, the build text inside it
    // keeps its single level of escapes. The three null values cover keys that are present without
    // a value, and bresp closes the object, which is why the closing brace is appended after base.
    const std::string order =
        R"({"id":10,"orderTypeId":1,"customerTypeId":1,"stellmarkStoreId":3,"customerId":2,"shipMethodId":1,)"
        R"("shipDate":"2025-04-02T00:00:00.000","customerInfo":)" +
        asText(customer) + R"(,"addressAndContactInfoList":[)" + orderAddress + R"(],"contactPersonsList":)" +
        asText("[" + contactPerson + "]") + R"(,"deliveryDate":"2025-04-03","cartAllowedShipDates":[)" +
        date + R"(],"products":[)" + product + R"(],"orderViewSession":)" + asText(viewSession) +
        R"(,"orderSessionList":[)" + session +
        R"(],"searchKey":"","selectedCustomerTypeID":1,"selectedOrderProductID":100,)"
        R"("selectedInventories":"[\"Cooler\"]",)"
        R"("createdDate":"2025-04-01T08:00:00.000","createdBy":"Ana","createdByID":"4",)"
        R"("createdChannel":"desktop",)"
        R"("orderStatus":1,"fulfillmentStatus":0,"itemCount":1,"codeSequence":"A","referenceNumber":"R-1",)"
        R"("totalRecordCount":1,"assignedTo":"5","assignedToName":"Ben",)"
        R"("assignedDate":"2025-04-01T09:00:00.000",)"
        R"("selectedClientId":2,"saveClientOnOrderCreate":false,"priority":1,"actualShipDate":null,)"
        R"("actualShippedByID":null,"sourceOrderID":null,"customerName":"Acme","bresp":)" +
        base + "}";

    // Nested as a list inside a string by the equipment and location samples and as a plain list
    // by the room sample. The EMImageModel line of the table spells out the same object again
    // instead of using this one, so a new key has to be added in both places.
    const std::string image =
        R"({"UUID":"u-1","ID":3,"FileName":"tag.jpg","FileType":"image/jpeg","FileData":"AAEC",)"
        R"("Description":"Tag","DateCreated":"2024-05-06T07:08:09.000","UploadedBy":"ana","Sequence":1,)"
        R"("ImageThumbURL":"https://x/t.jpg"})";
    // Its equipment_id is 9, the ID of the equipment that nests it. It goes in as a plain one-row
    // list, the mechanical record below as the text of one, so the equipment reader meets both
    // forms.
    const std::string electrical =
        R"({"id":3,"equipment_id":9,"voltage_vac":480,"phase":3,"frequency_hz":60,"full_load_amps":12.5,)"
        R"("startup_load_amps":60.0,"power_kw":7.5,"power_hp":10.0,"plug_type":"Hardwired","vfd_installed":true})";
    const std::string mechanical =
        R"({"id":4,"equipment_id":9,"rpm":1750,"max_psi":90,"cfm_required":1.5,"static_weight":640,)"
        R"("dynamic_load":720,"capacity_throughput":900.0,"unit_of_measure":"lb/h"})";
    // A list of three sections of different types. The content of the checklist is itself a list
    // written as text, so it is escaped once here and a second time when the blocks are stored as
    // text in the schedule and the work order. The image section has an empty content and two keys
    // the others lack.
    const std::string blocks =
        R"([{"type":"header","sequence":1,"content":"Intro"},{"type":"checklist","sequence":2,)"
        R"("content":"[\"Oil\",\"Belt\"]"},{"type":"image","sequence":3,"content":"",)"
        R"("image_data":"data:image/jpeg;base64,AAEC","image_description":"dial"}])";
    // ImageList and MechanicalSpecification are strings holding a list, ElectricalSpecification is
    // a plain list. In the AsText line of the paginated state this whole object becomes text once
    // more, so a quote in the image list, written \" here, stands there as \\\".
    const std::string equipment =
        R"({"ID":9,"LocationID":1,"LocationName":"Main Plant","RoomID":2,"RoomName":"Boning Room",)"
        R"("Name":"Bowl Grinder","Description":"Grinds trim","Brand":"Brenwick","Manufacturer":"Brenwick",)"
        R"("Serial":"BW-1","Model":"G-400","CreatedDate":"2024-05-01T08:00:00","CreatedBy":"mlee",)"
        R"("ImageThumbURL":"https://h/Images/a.jpg","ImageList":)" +
        asText("[" + image + "]") + R"(,"ElectricalSpecification":[)" + electrical +
        R"(],"MechanicalSpecification":)" + asText("[" + mechanical + "]") + R"(,"bresp":)" + base + "}";
    // Holds the three filter keys under the same names and with the same values as the state
    // below, but is read by filtersFromMap, which gets nothing else.
    const std::string equipmentFilters = R"({"selectedLocation":1,"selectedRoom":2,"searchKey":"grinder"})";
    // A state with one loaded row, read once as an object and once as text through readsText. The
    // null under error is a key without a value, and not a missing key.
    const std::string equipmentState =
        R"({"items":[)" + equipment +
        R"(],"isLoading":false,"isLoadingMore":false,"hasMore":true,"page":2,"error":null,)"
        R"("selectedLocation":1,"selectedRoom":2,"searchKey":"grinder"})";
    // The schedule and work-order samples start from the records' own writing, so every key is there.
    ordered_json schedule = EmPMScheduleModel::empty().toJson();
    // Assigning to a key that toJson wrote replaces its value in place. A name that toJson does
    // not write would be appended as an extra key without any complaint, so these names must match
    // the record's own.
    schedule["id"] = 3;
    schedule["title"] = "Filter swap";
    schedule["recurrence_type"] = "Weekly";
    // The days are a list written as text, not a JSON list.
    schedule["week_days"] = "[1,3]";
    // The parsed blocks are written back to drop any spacing and then assigned as a string; the
    // quotes and escapes come when the whole schedule is written for the table. Calling asText
    // here would put one more layer of quotes around them.
    schedule["sections_json"] = json::writeCompact(json::parse(blocks));
    ordered_json workOrder = EMWorkOrderModel::empty().toJson();
    workOrder["id"] = 7;
    workOrder["work_order_number"] = "WO-7781";
    // Text again, holding a list of two names. The raw literal needs no escapes, since they are
    // added when the work order is written.
    workOrder["assigned_to_staged"] = R"(["Kim Park","Dee Ross"])";
    workOrder["sections_json"] = json::writeCompact(json::parse(blocks));
    // The same three blocks fill a second key, so the work order holds two separate section texts
    // and a mutation can damage one while the other stays whole.
    workOrder["detailed_issue_json"] = json::writeCompact(json::parse(blocks));

    // One line per record type: name, one valid reply, its reader (and list reader).
    return {
        {"BaseResult", base, reads(BaseResult::fromJson)},
        {"ApiResult",
         R"({"RUKResposneBase":)" + base +
             R"(,"apiResponse":"[{\"id\":1,\"title\":\"New Year\"}]","apiresponseHeader":"",)"
             R"("apiScalarresponse":0.0,)"
             R"("IsAPIResponseEncrypted":false,"httpStatusCode":200})",
         reads(ApiResult::fromJson)},
        {"ApiReturnString", R"({"jsonReturnString":)" + asText(R"({"id":12,"bresp":)" + base + "}") + "}",
         reads(ApiReturnString::fromJson)},
        {"ApiReturnStringAsText", asText(R"({"jsonReturnString":"{\"id\":12}"})"),
         reads(ApiReturnString::fromJson)},
        {"DateModel", date, reads(DateModel::fromJson), reads(DateModel::fromJsonList)},
        {"DropdownItemModel", R"({"Text":"Plant","Value":7,"ID":"7","isSelected":true})",
         reads(DropdownItemModel::fromJson)},
        {"EMImageModel",
         R"({"UUID":"u-1","ID":3,"FileName":"tag.jpg","FileType":"image/jpeg","FileData":"AAEC",)"
         R"("Description":"Tag",)"
         R"("DateCreated":"2024-05-06T07:08:09.000","UploadedBy":"ana","Sequence":1,)"
         R"("ImageThumbURL":"https://x/t.jpg"})",
         reads(EMImageModel::fromJson)},
        {"ProductScanOptionModel", scanOption, reads(ProductScanOptionModel::fromJson)},
        {"ProductProductionCodeModel", productionCode, reads(ProductProductionCodeModel::fromMap)},
        {"NonRUKTrackingModel", nonRukTracking, reads(NonRUKTrackingModel::fromMap)},
        {"RUKCarcassModel", carcass, reads(RUKCarcassModel::fromMap)},
        {"UserInfoModel",
         R"({"ID":4,"EmployeeID":"1001","FirstName":"Ana","LastName":"Ruiz","Pin":"1234",)"
         R"("ProfileCode":"ADMIN","SessionToken":"t"})",
         reads(UserInfoModel::fromJson)},
        {"UserProfileAccessModel",
         R"({"ProfileCode":"ADMIN","MenuCode":"ORD","MenuCategCode":"OPS","hasView":true,"hasCreate":1,)"
         R"("hasEdit":false,)"
         R"("hasDelete":0,"hasApprove":true,"hasCancel":null,"hasReturn":1})",
         reads(UserProfileAccessModel::fromJson)},
        {"DevicePresenceModel",
         R"({"connectionId":"c1","platform":"linux","deviceName":"pc-1","manufacturer":"acme",)"
         R"("ipAddress":"10.0.0.5",)"
         R"("appVersion":"1.0.0","userId":4,"userName":"Ana Ruiz","profileCode":"ADMIN",)"
         R"("connectedAt":"2025-04-01T10:00:00.000Z","latitude":45.5,"longitude":-73.6,"accuracy":12.0})",
         reads(DevicePresenceModel::fromJson)},
        {"DeviceSettingsModel",
         R"({"defaultLocationID":7,"fixedScanOutSource":false,"fixedScanInDestination":true})",
         reads(DeviceSettingsModel::fromJson)},
        {"ScanInLocationList", location, reads(ScanInLocationList::fromJson)},
        {"DeviceSettingsScanInModel",
         R"({"scaninFromlist":[)" + location +
             R"(],"scaninFromDefaultID":2,"fixedScanInFrom":false,"scaninTolist":[)" + location +
             R"(],"scaninToDefaultID":2,"fixedScanInTo":true})",
         reads(DeviceSettingsScanInModel::fromJson)},
        {"HubHandshake",
         R"({"error":"The protocol 'xml' version 2 is not supported."})",
         reads(HubHandshake::readResponse),
         {},
         isHubError},
        {"HubMessage",
         R"({"type":1,"target":"onDeviceConnected","arguments":[{"connectionId":"c1"}],"invocationId":"7"})",
         reads(HubMessage::fromJson),
         {},
         isHubError},
        {"MobileUserModel",
         R"({"ID":3,"EmployeeID":"1002","FirstName":"Ben","LastName":"Ode",)"
         R"("CreatedDate":"2024-02-03T04:05:06.000",)"
         R"("CreatedBy":"admin","IsEnabled":true,"ProfileCode":"PICKER"})",
         reads(MobileUserModel::fromJson), reads(MobileUserModel::fromJsonList)},
        {"HolidayModel",
         R"({"id":1,"title":"New Year","year":2025,"month":1,"day":1,"description":"Closed"})",
         reads(HolidayModel::fromJson), reads(HolidayModel::fromJsonList)},
        {"ClientAddressModel", clientAddress, reads(ClientAddressModel::fromJson),
         reads(ClientAddressModel::fromJsonList)},
        {"ClientContactModel", clientContact, reads(ClientContactModel::fromJson),
         reads(ClientContactModel::fromJsonList)},
        {"ClientModel",
         R"({"id":2,"clientTypeId":2,"companyName":"Acme","firstName":"","lastName":"","isActive":1,)"
         R"("addresses":)" +
             asText("[" + clientAddress + "]") + R"(,"contacts":[)" + clientContact + R"(],"bresp":)" + base +
             "}",
         reads(ClientModel::fromJson), reads(ClientModel::fromJsonList)},
        {"BRCoolerModel",
         R"({"ID":11,"KFlogID":3,"Serial":901,"Weight":410.5,"PartCode":"SDE","DateLogged":"2025-03-30",)"
         R"("PartName":"Side",)"
         R"("AnimalCategory":"Beef","AnimalType":"Steer","originalWeight":820.0,"Supplier":"Farm",)"
         R"("Status":"In",)"
         R"("CreatedDate":"2025-03-30T08:00:00","DaysInCooler":2,"BRStatusCode":1,"BRStatus":"Hanging",)"
         R"("SideNumber":1,)"
         R"("SideWeight":410.5,"TotalRecordCount":1,"tag_IsCustomer":0,"tag_GrassFed":1,"IsMeatGraded":0,)"
         R"("MeatGradeClass":"AA","IsCWSO":0,"IsBoxed":0,"CustomStatus":0,"CustomNumber":"",)"
         R"("CarcassNumber":"C7",)"
         R"("ReservedFor":null})",
         reads(BRCoolerModel::fromJson), reads(BRCoolerModel::fromJsonList)},
        {"RUKBuildProductOrder", build, reads(RUKBuildProductOrder::fromJson),
         reads(RUKBuildProductOrder::fromJsonList)},
        {"WeekSummaryCalendarTotalsModel", R"({"ID":1,"CalendarDate":"2025-04-01T00:00:00","TotalOrders":4})",
         reads(WeekSummaryCalendarTotalsModel::fromMap), reads(WeekSummaryCalendarTotalsModel::fromJsonList)},
        {"InventoryProductInfo", inventory, reads(InventoryProductInfo::fromJson)},
        {"RUKOrderItemDetailModel",
         R"({"ID":8,"Name":"Brisket","ScanOptionList":[)" + scanOption + R"(],"InventoryProductInfo":)" +
             asText(inventory) +
             R"(,"SelectedScanOptionID":5,"InventoryTypeID":1,"CategoryID":2,"ProductTypeID":3,)"
             R"("ProductCode":"BF-1",)"
             R"("AnimalCategory":"Beef","IsEnabled":true,"NearestAvailableShipDate":"2025-04-02",)"
             R"("NextAvailableShipDate":"2025-04-03","IsProcessedProduct":0,"ProductionCode":"P1"})",
         reads(RUKOrderItemDetailModel::fromJson)},
        {"RUKOrderSessionModel", session, reads(RUKOrderSessionModel::fromJson),
         reads(RUKOrderSessionModel::fromJsonList)},
        {"RUKProductViewSession", viewSession, reads(RUKProductViewSession::fromMap)},
        {"RUKProductViewSessionAsText", asText(viewSession),
         readsText([](const QString& text) { return RUKProductViewSession::fromMap(json::parse(text)); })},
        {"RukOrderContactPersonInformation", contactPerson, reads(RukOrderContactPersonInformation::fromJson),
         reads(RukOrderContactPersonInformation::fromJsonList)},
        {"RukOrderCustomerInformation", customer, reads(RukOrderCustomerInformation::fromJson)},
        {"RukOrderCustomerAddresscontactInformation", orderAddress,
         reads(RukOrderCustomerAddresscontactInformation::fromJson),
         reads(RukOrderCustomerAddresscontactInformation::fromJsonList)},
        {"RUKStoreProductModel", product, reads(RUKStoreProductModel::fromJson),
         reads(RUKStoreProductModel::fromJsonList)},
        {"RukOrderModel", order, reads(RukOrderModel::fromJson), reads(RukOrderModel::fromJsonList)},
        {"EmElectricalSpecsModel", electrical, reads(EmElectricalSpecsModel::fromJson),
         reads(EmElectricalSpecsModel::fromJsonList)},
        {"EmMechanicalSpecsModel", mechanical, reads(EmMechanicalSpecsModel::fromJson),
         reads(EmMechanicalSpecsModel::fromJsonList)},
        {"EmEquipmentModel", equipment, reads(EmEquipmentModel::fromJson),
         reads(EmEquipmentModel::fromJsonList)},
        {"EmEquipmentFilters", equipmentFilters, reads(EmEquipmentPaginatedState::filtersFromMap)},
        {"EmEquipmentPaginatedState", equipmentState, reads(EmEquipmentPaginatedState::fromMap)},
        {"EmEquipmentPaginatedStateAsText", asText(equipmentState),
         readsText(EmEquipmentPaginatedState::fromJson)},
        {"EmLocationModel",
         R"({"ID":5,"Code":"BNG","Name":"Boning hall","Description":"cold side",)"
         R"("CreatedDate":"2025-11-30T23:59:59.000001","CreatedBy":"ana","CountRooms":3,"CountEquipments":12,)"
         R"("ImageList":)" +
             asText("[" + image + "]") + R"(,"ImageThumbURL":null,"bresp":)" + base + "}",
         reads(EmLocationModel::fromJson)},
        {"EmRoomModel",
         R"({"ID":9,"LocationID":5,"LocationName":"Boning hall","Name":"Cooler 2","Description":"",)"
         R"("CreatedDate":"2025-07-01T10:00:00","CreatedBy":"ana","CountEquipment":4,"ImageList":[)" +
             image + R"(],"ImageThumbURL":"https://x/c2.jpg"})",
         reads(EmRoomModel::fromJson)},
        {"EmPMSectionModel",
         R"({"type":"callout","sequence":1,"content":"{\"level\":\"note\",\"text\":\"n\"}"})",
         reads(EmPMSectionModel::fromJson), reads(EmPMSectionModel::fromJsonList)},
        {"EmPMScheduleModel", json::writeCompact(schedule), reads(EmPMScheduleModel::fromJson),
         reads(EmPMScheduleModel::fromJsonList)},
        {"EMWorkOrderModel", json::writeCompact(workOrder), reads(EMWorkOrderModel::fromJson)},
    };
}

} // namespace

// Every call returns the same vector. The fuzz test depends on that: it takes begin, a middle and
// end in separate calls and uses them as two ranges, which is valid only for iterators of one
// container.
const std::vector<ReaderEntry>& readerTable() {
    // A local static is built when the function is first called. The fuzz test calls it while its
    // own namespace-scope constants are being initialised, and a table at namespace scope in this
    // file might not be filled by then.
    static const std::vector<ReaderEntry> table = buildTable();
    return table;
}

} // namespace qv::fuzz
