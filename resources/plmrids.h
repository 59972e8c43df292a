// The numbers of Pelmora's commands and controls, shared by the resource script (which reads
// the #define lines of what it includes), the program and its tests. Plain #defines, so that
// the script can read them.
#ifndef PLMRIDS_H
#define PLMRIDS_H

// The Convert menu: one command per dimension.
#define CM_LENGTH 106
#define CM_AREA 107
#define CM_VOLUME 108
#define CM_TIME 109
#define CM_FREQUENCY 110
#define CM_VELOCITY 111
#define CM_VOLUMEFLOW 112
#define CM_ACCELERATION 113
#define CM_MASS 114
#define CM_FORCE 115
#define CM_PRESSURE 116
#define CM_DENSITY 117
#define CM_ENERGY 118
#define CM_POWER 119
#define CM_TEMPERATURE 120
#define CM_ENTROPY 121
#define CM_THERMALCONDUCTIVITY 122
#define CM_HEATCAPACITY 123
#define CM_CURRENT 124
#define CM_POTENTIAL 125
#define CM_CAPACITANCE 126
#define CM_RESISTANCE 127

// The Constants menu: one command per page of physical constants.
#define CM_DISTANCE 128
#define CM_AREA1 129
#define CM_VOLUME2 130
#define CM_TIME3 131
#define CM_VELOCITY4 132
#define CM_ACCELERATION5 133
#define CM_MASS6 134
#define CM_DENSITY7 135
#define CM_PRESSURE8 136

// The Help menu.
#define CM_ABOUTPELMORA 137
#define CM_USINGPELMORA 138
#define CM_CONVERSIONTABLES 139

// The Convert menu's last item, there only when the tables hold more dimensions than its
// commands, and the list of its dialog ("MOREDIMENSIONS").
#define CM_MOREDIMENSIONS 140
#define ID_MOREDIMENSIONSLIST 101

// What the frame posts itself to open the remembered unit windows once it is shown.
#define CM_RESTORESESSION 210

// The toolbar's input field, and what a unit selection window sends the frame when a unit is
// clicked (the same number, in another space: a control id and a command).
#define ID_INPUTFIELD 201
#define CM_UNITCHOSEN 201
// The group box of a unit selection window.
#define ID_GROUPBOX 301

// The result dialog ("VIEW").
#define ID_COPY 320
#define ID_PRINT 321
#define ID_NEXTPAGE 322
#define ID_LISTBOX 323
#define ID_TITLE 324
#define ID_LASTPAGE 325
#define ID_HELP 998

#endif
