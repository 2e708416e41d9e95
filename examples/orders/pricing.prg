* What the workshop asks for a part.

FUNCTION SalePrice(tnPart, tnQuantity)
   LOCAL lnMargin
   DO CASE
   CASE tnQuantity >= 10
      lnMargin = 0.20
   CASE tnQuantity >= 4
      lnMargin = 0.28
   OTHERWISE
      lnMargin = 0.35
   ENDCASE
   RETURN PartCost(tnPart) * (1 + lnMargin) * tnQuantity
ENDFUNC

FUNCTION RoundMoney(tnAmount)
   RETURN ROUND(tnAmount, 2)
ENDFUNC
