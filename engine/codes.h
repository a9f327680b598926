#pragma once
// The codes the database keeps for kinds of things, named once here for the engine and
// every module above it. The numbers are the rows of the code tables the schema fills.

// A payroll sheet (VEDO.ROW_TYPE_ID).
namespace SheetKind {
enum Code : int { Advance = 1, Salary = 2, Correction = 3, Replacement = 4 };
}

// A contract document (CONTRACT_TYPES.ID, CONTRACTS.CONTRACT_TYPE_ID); 0 is "none yet".
namespace ContractType {
enum Code : int { NoDocument = 0, Contract = 1, Annex = 2, Termination = 3 };
}

// A sick leave (SICK_TYPES.ID).
namespace SickType {
enum Code : int {
    General = 1,             // общо заболяване
    Quarantine = 2,
    Sanatorium = 3,
    FamilyMemberCare = 4,
    SickChildCare = 5,
    Maternity = 6,           // бременност и раждане
    WorkingMother = 7,       // майчинство при работа
    WorkAccident = 8,
    OccupationalDisease = 9,
    ChildUpTo9Care = 10,
};
}

// How a kind of leave is calculated (HOLIDAY_CALC_TYPES.ID, HOLIDAY_TYPES.HOLIDAY_CALC_TYPE_ID).
namespace LeaveCalc {
enum Code : int {
    Paid = 1,
    Unpaid = 2,
    UnpaidInsuredByEmployer = 3,  // неплатен със ЗОВ
    UnpaidMaternity = 4,
    UnpaidInsured = 5,            // неплатен (ЗОВ), counted in insured days
};
}
