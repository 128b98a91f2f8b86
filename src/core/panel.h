#pragma once
// The control panel as a model: every control's text, check and enabled state
// lives here; the desktop face mirrors it into widgets and feeds edits back,
// the script writes into it directly.
#include <string>

namespace zelko {

struct EditBox {
    std::string Text;
    bool Enabled = true;
    bool Visible = true;
};

struct CheckBox {
    std::string Caption;
    bool Checked = false;
    bool Enabled = true;
    bool Visible = true;
};

struct TextLabel {
    std::string Text;
    bool Enabled = true;
    bool Visible = true;
};

struct Button {
    std::string Caption;
    bool Enabled = true;
};

struct RadioButton {
    std::string Caption;
    bool Checked = false;
};

// The thread selector: range and position.
struct UpDown {
    int Min = 1;
    int Max = 32;
    int Position = 1;
};

// Tabs of TabControl1.
enum PanelTab : int {
    TabRoundTwinlead = 0,
    TabSquareTwinlead = 1,
    TabCoaxial = 2,
    TabPcbLine = 3,
    TabMaterials = 4,
    TabConverging = 5,
    TabResults = 6,
    TabLineModel = 7,
};

struct PanelModel {
    // Geometry and solve parameters, with their start-up texts.
    EditBox EditBoxWireSeparation{"0.2"};
    EditBox EditBoxWireDiameter{"0.05"};
    EditBox EditBoxInsulationDiameter{"0.0", true, false};
    EditBox EditBoxSideDistance{"0.2"};
    EditBox EditBoxTopDistance{"0.05"};
    EditBox EditBoxBottomDistance{"0.05"};
    EditBox EditBoxWireWidth{"0.06"};
    EditBox EditBoxWireHeight{"0.02"};
    EditBox EditBoxCenterConductorDia{"0.2"};
    EditBox EditBoxShieldInnerDia{"0.4"};
    EditBox EditBoxShieldOuterDia{"0.45"};
    EditBox EditBoxVerticalSkew{"0.0"};
    // The PCB line tab: a 50-ohm microstrip on FR-4 to start with (12 mil
    // on 6.3 mil, 1 oz copper).
    EditBox EditBoxTraceWidth{"0.012"};
    EditBox EditBoxTraceThickness{"0.0014"};
    EditBox EditBoxSubstrate{"0.0063"};
    EditBox EditBoxAbove{"0.0063"};
    EditBox EditBoxGap{"0.006"};
    EditBox EditBoxPcbPermittivity{"4.3"};
    EditBox EditBoxPcbTanDelta{"0.02"};
    EditBox EditBoxTargetZo{"50"};  // ohms, what FIT fits a dimension to
    Button ButtonFitWidth{"Fit width"};
    EditBox EditBoxEtchAngle{"90"};     // degrees
    EditBox EditBoxMaskThickness{"0"};  // 0: no solder mask
    EditBox EditBoxMaskPermittivity{"3.5"};
    CheckBox CheckBoxPair{"Pair"};
    // The model tab: what a line model written for a circuit simulator is
    // made for. None of them changes the map.
    EditBox EditBoxLineLength{"1 m"};
    EditBox EditBoxReference{"50"};    // ohms, the Touchstone ports'
    EditBox EditBoxRoughness{"0 um"};  // rms of the conductors' surface
    CheckBox CheckBoxWideband{"Wideband dielectric"};
    Button ButtonExportModel{"Export line model..."};
    RadioButton RadioMicrostrip{"Microstrip", true};
    RadioButton RadioStripline{"Stripline"};
    RadioButton RadioCoplanar{"Coplanar"};
    EditBox EditBoxPixelWidth{""};
    EditBox EditBoxFrequency{"1"};
    EditBox EditBoxTotalConductorPixels{"1000"};
    EditBox EditBoxName{"Default"};

    // Material value boxes of the materials tab.
    EditBox EditBoxRho;
    EditBox EditBoxEpsilon;
    EditBox EditBoxTd;
    EditBox EditBoxMu;

    CheckBox CheckBoxRestrict{"Restrict to skin depth", true};
    CheckBox CheckBoxUnending{"Unending run"};
    CheckBox CheckBoxNoPrediction{"Skip \xC4\x92 prediction"};
    CheckBox CheckBoxVoZero{"Vo zero"};
    CheckBox CheckBoxAirDielectric{"Air dielectric", true};
    CheckBox CheckBoxAddTopPlane{"Add top plane"};
    CheckBox CheckBoxAddBottomPlane{"Add bottom plane"};
    CheckBox CheckBoxAddSidePlanes{"Add side planes"};
    CheckBox CheckBoxShortGroundPlane{"Short ground plane"};
    CheckBox CheckBoxHalfGroundPlane{"Half ground plane"};
    CheckBox CheckBoxAddFloatingWire{"Add floating wire"};
    CheckBox CheckboxAddGroundedWire{"Add grounded wire"};
    CheckBox CheckBoxInsulationVertical{"Insulation vertical"};
    CheckBox CheckBoxInsulationHorizontal{"Insulation horizontal"};
    CheckBox CheckBoxOneWire{"1 Wire"};
    CheckBox CheckBoxBuildCoil{"Build coil"};
    CheckBox CheckBoxShowStandardColors{"Show all standard colors"};

    // The class of the selected material on the materials tab.
    RadioButton RadioButton1{"+1"};      // conductor at +1 V
    RadioButton RadioButton2{"0"};       // conductor at 0 V (ground)
    RadioButton RadioButton3{"-1"};      // conductor at -1 V
    RadioButton RadioButton4{"Float"};   // floating conductor
    RadioButton RadioButton5{"Insul."};  // insulator

    Button ButtonStop{"Stop", false};
    Button ButtonResume{"Resume", false};
    Button ButtonCloseWindow{"Close window"};
    Button ButtonRhoSigma{"rho/sigma"};

    UpDown UpDown1;  // the thread selector: threads of both solvers

    TextLabel Label5{"Total conductor pixels"};  // caption of that box; greyed on the materials tab
    TextLabel Label31;                           // actual conductor pixel total of the map
    // The "converging" tab's read-outs.
    TextLabel Label16;  // core grid size: "core: W x H"
    TextLabel Label17;  // solve stage ("relax")
    TextLabel Label18;  // finer draw stage, only with the developer switch
    TextLabel Label24;  // last capacitance of the run ("13.4638 pF") or offset ("Vo")
    TextLabel Label36;  // conductor surface count: "N  surface pixels"
    TextLabel Label37;  // option switches that are on: "3,24"
    TextLabel Label39;  // elapsed solve time, minutes:seconds
    TextLabel Label40;  // floating conductor potentials: "Float: 0.012  volts"
    TextLabel Label43{"- 6 threads"};  // thread count beside the selector

    // Materials tab read-outs.
    TextLabel Label10;                 // selected material's name
    TextLabel Label7, Label8, Label9;  // its red, green and blue components
    TextLabel Label32;                 // its colour as "#RRGGBB"
    TextLabel LabelRhoSigma{"rho"};    // what the resistivity box holds: "rho" or "sigma"

    int TabIndex = TabRoundTwinlead;
};

// The panel's typed numbers, read from their boxes by the change handlers.
// Lengths in metres.
struct PanelValues {
    double WireSeparation = 0;
    double WireDiameter = 0;
    double InsulationDiameter = 0;
    double SideDistance = 0;
    double TopDistance = 0;
    double BottomDistance = 0;
    double WireWidth = 0;
    double WireHeight = 0;
    double CenterConductorDia = 0;
    double ShieldInnerDia = 0;
    double ShieldOuterDia = 0;
    double VerticalSkew = 0;
    double TraceWidth = 0;
    double TraceThickness = 0;
    double Substrate = 0;
    double Above = 0;
    double Gap = 0;
    double PcbPermittivity = 0;
    double PcbTanDelta = 0;
    double TargetZo = 0;
    double EtchAngle = 0;
    double MaskThickness = 0;
    double MaskPermittivity = 0;
    double LineLength = 0;
    double ReferenceOhms = 0;
    double Roughness = 0;
    double EnteredPixelWidth = 0;
    double FrequencyMHz = 0;
    int TotalConductorPixels = 0;

    bool operator==(const PanelValues&) const = default;
};

}  // namespace zelko
