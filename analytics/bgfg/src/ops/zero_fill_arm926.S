@ The bulk of zero_bytes and copy_bytes for the ARM926 (ARMv5TE, ARM
@ state): whole blocks from a word boundary, as loads and stores of many
@ registers. A zeroed block of 192 bytes is four stores of twelve zero
@ registers, six instructions where the doubleword stores of zero_fill.cpp
@ take eleven per 64 bytes; a copied block of 176 bytes is four loads and
@ stores of eleven registers, ten instructions where the C library's copy
@ takes five per 32 bytes. The bytes before the boundary and after the last
@ block stay with the C++.
@
@ void bgfg_zero_blocks_arm926(uint32_t *p, size_t blocks);
@ void bgfg_copy_blocks_arm926(uint32_t *to, const uint32_t *from,
@                              size_t blocks);
@
@ blocks is at least 1; p, to and from are on a word boundary. The C++
@ twins zero_blocks_cpp and copy_blocks_cpp state the rule (arm926_loops.h):
@ memset and memcpy of the blocks' bytes.

        .syntax unified
        .arm
        .text

        .equ    BLOCK_STORES, 4         @ twelve words each when zeroing,
                                        @ eleven when copying

@ The blocks of either loop, each BLOCK_STORES times the step's one or two
@ instructions, while \count runs down to 0; then the return.
        .macro  blocks_loop count, step, step2
1:
        .rept   BLOCK_STORES
        \step
        \step2
        .endr
        subs    \count, \count, #1
        bne     1b
        pop     {r4-r11, pc}
        .endm

@ The registers: p and the block count, the twelve zeros in r2..r12, lr.
        p       .req r0
        blocks  .req r1

        .global bgfg_zero_blocks_arm926
        .hidden bgfg_zero_blocks_arm926
        .type   bgfg_zero_blocks_arm926, %function
        .p2align 2
bgfg_zero_blocks_arm926:
        push    {r4-r11, lr}
        mov     r2, #0
        mov     r3, #0
        mov     r4, #0
        mov     r5, #0
        mov     r6, #0
        mov     r7, #0
        mov     r8, #0
        mov     r9, #0
        mov     r10, #0
        mov     r11, #0
        mov     r12, #0
        mov     lr, #0
        blocks_loop blocks, "stmia p!, {r2-r12, lr}"
        .size   bgfg_zero_blocks_arm926, . - bgfg_zero_blocks_arm926

@ The copy's registers: to, from and the block count, the words in r3..r12,
@ lr.
        to      .req r0
        from    .req r1
        copies  .req r2

        .global bgfg_copy_blocks_arm926
        .hidden bgfg_copy_blocks_arm926
        .type   bgfg_copy_blocks_arm926, %function
        .p2align 2
bgfg_copy_blocks_arm926:
        push    {r4-r11, lr}
        blocks_loop copies, "ldmia from!, {r3-r12, lr}", "stmia to!, {r3-r12, lr}"
        .size   bgfg_copy_blocks_arm926, . - bgfg_copy_blocks_arm926

        .section .note.GNU-stack, "", %progbits
